#include "unknown_property_ids.h"

#include <cstdint>

#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "double_bits.h"
#include "record_fields.h"
#include "special_values.h"
#include "world_cases.h"

namespace {

struct UnknownIds {
    const char* name;
    std::int32_t kind;   // ORV_BODY addresses the bodies, any other kind the links
    std::int32_t first;  // the ids from first to last, both included
    std::int32_t last;
};

const UnknownIds unknownIds[] = {
    {"body, the most negative", ORV_BODY, int32Min, int32Min + 1},
    {"body, negative", ORV_BODY, -3, -1},
    {"body, 5 to 15: between the weight and the user value", ORV_BODY, 5, 15},
    {"body, 17 to 30: past the user value", ORV_BODY, 17, 30},
    {"body, far past the numbering", ORV_BODY, 99, 99},
    {"body, the largest", ORV_BODY, int32Max - 1, int32Max},
    {"link, the most negative", ORV_LINK, int32Min, int32Min + 1},
    {"link, negative", ORV_LINK, -3, -1},
    {"link, 0 to 16: the body properties among them", ORV_LINK, 0, 16},
    {"link, 21 to 30: past the mode", ORV_LINK, 21, 30},
    {"link, far past the numbering", ORV_LINK, 99, 99},
    {"link, the largest", ORV_LINK, int32Max - 1, int32Max},
    {"link addressed by kind 99, 0 to 16", 99, 0, 16},
};

// Written with an unknown id; no marked or new field holds it.
constexpr double stray = 9.0;

void expectUntouched(const PhysicsApi& api, std::uint32_t body, std::uint32_t link) {
    expectBody(api, body, markedBodyFields);
    expectLink(api, link, markedLinkFields);
}

void expectIdNamesNoField(const PhysicsApi& api, std::int32_t kind, std::int32_t id) {
    const bool bodies = kind == ORV_BODY;
    const std::uint32_t body = markedBody(api);
    const std::uint32_t link = markedLink(api);
    const std::uint32_t record = bodies ? body : link;

    api.set(kind, id, record, stray);
    expectUntouched(api, body, link);
    EXPECT_EQ(api.get(kind, id, record), bodies ? markedBodyFields.userValue : markedLinkFields.mode);

    for (std::uint32_t index : indicesBeyond(static_cast<std::int32_t>(record))) {
        SCOPED_TRACE(testing::Message() << "index " << index);
        api.set(kind, id, index, stray);
        EXPECT_TRUE(isQuietNaN(api.get(kind, id, index)));
    }
    expectUntouched(api, body, link);
    // The first index beyond is the one creation hands out next: a write there that slipped
    // through would show on the record created now.
    const std::int32_t next = api.create(kind);
    EXPECT_EQ(next, static_cast<std::int32_t>(record) + 1);
    if (bodies) {
        expectBody(api, next, newBodyFields);
    } else {
        expectLink(api, next, newLinkFields);
    }
}

}  // namespace

void expectUnknownPropertyIdsNameNoField(const PhysicsApi& api) {
    for (const UnknownIds& ids : unknownIds) {
        // Counted in 64 bits, so that a range ending at the largest id ends.
        for (std::int64_t id = ids.first; id <= ids.last; ++id) {
            SCOPED_TRACE(testing::Message() << ids.name << ": id " << id);
            expectIdNamesNoField(api, ids.kind, static_cast<std::int32_t>(id));
        }
    }
}
