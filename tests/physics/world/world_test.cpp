// The world through its exports: creation, numbering, field routing, conversions, the
// initialize call and indices that name no record. Each test starts from an empty world;
// indices are still taken relative to what creation returns, so that a test shows the
// numbering rather than assumes it.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "double_bits.h"
#include "fresh_world.h"
#include "special_values.h"
#include "world_cases.h"

namespace {

using WorldRecords = FreshWorld;

// The readable fields of a body, in property-id order.
struct BodyView {
    double x;          // length units
    double y;          // length units
    double group;      // collision group
    double radius;     // length units
    double weight;     // unitless
    double userValue;  // the caller's value
    double previousX;  // length units; 0 until set or stepped, as the rest of the four below
    double previousY;  // length units
    double velocityX;  // length units per step
    double velocityY;  // length units per step
};

BodyView readBody(std::uint32_t index) {
    return {orvPhysicsGet(ORV_BODY, ORV_X, index),          orvPhysicsGet(ORV_BODY, ORV_Y, index),
            orvPhysicsGet(ORV_BODY, ORV_GROUP, index),      orvPhysicsGet(ORV_BODY, ORV_RADIUS, index),
            orvPhysicsGet(ORV_BODY, ORV_WEIGHT, index),     orvPhysicsGet(ORV_BODY, ORV_USER_VALUE, index),
            orvPhysicsGet(ORV_BODY, ORV_PREVIOUS_X, index), orvPhysicsGet(ORV_BODY, ORV_PREVIOUS_Y, index),
            orvPhysicsGet(ORV_BODY, ORV_VELOCITY_X, index), orvPhysicsGet(ORV_BODY, ORV_VELOCITY_Y, index)};
}

void expectBody(std::uint32_t index, const BodyView& expected) {
    const BodyView got = readBody(index);
    EXPECT_EQ(got.x, expected.x);
    EXPECT_EQ(got.y, expected.y);
    EXPECT_EQ(got.group, expected.group);
    EXPECT_EQ(got.radius, expected.radius);
    EXPECT_EQ(got.weight, expected.weight);
    EXPECT_EQ(got.userValue, expected.userValue);
    EXPECT_EQ(got.previousX, expected.previousX);
    EXPECT_EQ(got.previousY, expected.previousY);
    EXPECT_EQ(got.velocityX, expected.velocityX);
    EXPECT_EQ(got.velocityY, expected.velocityY);
}

// The readable fields of a link.
struct LinkView {
    double first;   // body index
    double second;  // body index
    double length;  // length units
    double mode;    // link mode
};

LinkView readLink(std::uint32_t index) {
    return {orvPhysicsGet(ORV_LINK, ORV_LINK_FIRST, index), orvPhysicsGet(ORV_LINK, ORV_LINK_SECOND, index),
            orvPhysicsGet(ORV_LINK, ORV_LINK_LENGTH, index), orvPhysicsGet(ORV_LINK, ORV_LINK_MODE, index)};
}

void expectLink(std::uint32_t index, const LinkView& expected) {
    const LinkView got = readLink(index);
    EXPECT_EQ(got.first, expected.first);
    EXPECT_EQ(got.second, expected.second);
    EXPECT_EQ(got.length, expected.length);
    EXPECT_EQ(got.mode, expected.mode);
}

// A body whose every readable field holds a value of its own.
std::uint32_t markedBody() {
    const std::int32_t index = orvPhysicsCreate(ORV_BODY);
    orvPhysicsSet(ORV_BODY, ORV_X, index, 1.5);
    orvPhysicsSet(ORV_BODY, ORV_Y, index, 2.5);
    orvPhysicsSet(ORV_BODY, ORV_GROUP, index, 3.5);
    orvPhysicsSet(ORV_BODY, ORV_RADIUS, index, 4.5);
    orvPhysicsSet(ORV_BODY, ORV_WEIGHT, index, 5.5);
    orvPhysicsSet(ORV_BODY, ORV_USER_VALUE, index, 6.5);
    orvPhysicsSet(ORV_BODY, ORV_PREVIOUS_X, index, 7.5);
    orvPhysicsSet(ORV_BODY, ORV_PREVIOUS_Y, index, 8.5);
    orvPhysicsSet(ORV_BODY, ORV_VELOCITY_X, index, 10.5);
    orvPhysicsSet(ORV_BODY, ORV_VELOCITY_Y, index, 11.5);
    return index;
}
constexpr BodyView markedBodyValues{1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 10.5, 11.5};

std::uint32_t markedLink() {
    const std::int32_t index = orvPhysicsCreate(ORV_LINK);
    orvPhysicsSet(ORV_LINK, ORV_LINK_FIRST, index, 11.0);
    orvPhysicsSet(ORV_LINK, ORV_LINK_SECOND, index, 12.0);
    orvPhysicsSet(ORV_LINK, ORV_LINK_LENGTH, index, 13.5);
    orvPhysicsSet(ORV_LINK, ORV_LINK_MODE, index, 14.0);
    return index;
}
constexpr LinkView markedLinkValues{11.0, 12.0, 13.5, 14.0};

TEST_F(WorldRecords, NewRecordsReadTheirCreationValues) {
    expectBody(orvPhysicsCreate(ORV_BODY), {0.0, 0.0, 0.0, 0.0, 0.0, -1.0, 0.0, 0.0, 0.0, 0.0});
    expectLink(orvPhysicsCreate(ORV_LINK), {-1.0, -1.0, 0.0, -1.0});
}

TEST_F(WorldRecords, BodiesAndLinksAreNumberedDenselyAndSeparately) {
    const std::int32_t body = orvPhysicsCreate(ORV_BODY);
    ASSERT_GE(body, 0);
    EXPECT_EQ(orvPhysicsCreate(ORV_BODY), body + 1);
    const std::int32_t link = orvPhysicsCreate(ORV_LINK);
    ASSERT_GE(link, 0);
    EXPECT_EQ(orvPhysicsCreate(ORV_LINK), link + 1);
    EXPECT_EQ(orvPhysicsCreate(ORV_BODY), body + 2);
    EXPECT_EQ(orvPhysicsCreate(ORV_LINK), link + 2);
}

TEST_F(WorldRecords, LaterCreationsLeaveEarlierRecordsAlone) {
    const std::uint32_t body = markedBody();
    const std::uint32_t link = markedLink();
    for (int i = 0; i < 100; ++i) {
        orvPhysicsCreate(ORV_BODY);
        orvPhysicsCreate(ORV_LINK);
    }
    expectBody(body, markedBodyValues);
    expectLink(link, markedLinkValues);
}

TEST_F(WorldRecords, OnlyKindBodyCreatesABody) {
    const struct {
        std::int32_t kind;
        bool createsBody;
    } cases[] = {{ORV_BODY, true}, {ORV_LINK, false}, {0, false},        {6, false},
                 {99, false},      {-1, false},       {int32Min, false}, {int32Max, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::int32_t body = orvPhysicsCreate(ORV_BODY);
        const std::int32_t link = orvPhysicsCreate(ORV_LINK);
        const std::int32_t created = orvPhysicsCreate(c.kind);
        EXPECT_EQ(created, c.createsBody ? body + 1 : link + 1);
        EXPECT_EQ(orvPhysicsCreate(ORV_BODY), c.createsBody ? body + 2 : body + 1);
        EXPECT_EQ(orvPhysicsCreate(ORV_LINK), c.createsBody ? link + 1 : link + 2);
        if (c.createsBody) {
            EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_USER_VALUE, created), -1.0);
        } else {
            EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_FIRST, created), -1.0);
        }
    }
}

TEST_F(WorldRecords, EachBodyPropertyWritesOnlyItsField) {
    const struct {
        std::int32_t property;
        BodyView expected;
    } cases[] = {
        {ORV_X, {9.0, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 10.5, 11.5}},
        {ORV_Y, {1.5, 9.0, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 10.5, 11.5}},
        {ORV_GROUP, {1.5, 2.5, 9.0, 4.5, 5.5, 6.5, 7.5, 8.5, 10.5, 11.5}},
        {ORV_RADIUS, {1.5, 2.5, 3.5, 9.0, 5.5, 6.5, 7.5, 8.5, 10.5, 11.5}},
        {ORV_WEIGHT, {1.5, 2.5, 3.5, 4.5, 9.0, 6.5, 7.5, 8.5, 10.5, 11.5}},
        {ORV_USER_VALUE, {1.5, 2.5, 3.5, 4.5, 5.5, 9.0, 7.5, 8.5, 10.5, 11.5}},
        // Previous position and velocity are fields of their own: neither is derived from
        // the position, and setting one moves nothing else.
        {ORV_PREVIOUS_X, {1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 9.0, 8.5, 10.5, 11.5}},
        {ORV_PREVIOUS_Y, {1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 9.0, 10.5, 11.5}},
        {ORV_VELOCITY_X, {1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.0, 11.5}},
        {ORV_VELOCITY_Y, {1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 10.5, 9.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        const std::uint32_t body = markedBody();
        orvPhysicsSet(ORV_BODY, c.property, body, 9.0);
        expectBody(body, c.expected);
    }
}

TEST_F(WorldRecords, EachLinkPropertyWritesOnlyItsField) {
    const struct {
        std::int32_t property;
        LinkView expected;
    } cases[] = {
        {ORV_LINK_FIRST, {9.0, 12.0, 13.5, 14.0}},
        {ORV_LINK_SECOND, {11.0, 9.0, 13.5, 14.0}},
        {ORV_LINK_LENGTH, {11.0, 12.0, 9.0, 14.0}},
        {ORV_LINK_MODE, {11.0, 12.0, 13.5, 9.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        const std::uint32_t link = markedLink();
        orvPhysicsSet(ORV_LINK, c.property, link, 9.0);
        expectLink(link, c.expected);
    }
}

TEST_F(WorldRecords, SetIgnoresPropertyIdsOutsideItsTables) {
    const std::int32_t notBodyProperties[] = {5, 6, 7, 8, 9, 15, 17, 19, 20, 22, 27, -1, int32Min, int32Max};
    for (std::int32_t property : notBodyProperties) {
        SCOPED_TRACE(property);
        const std::uint32_t body = markedBody();
        orvPhysicsSet(ORV_BODY, property, body, 9.0);
        expectBody(body, markedBodyValues);
    }
    const std::int32_t notLinkProperties[] = {0, 1, 2, 3, 4, 16, 21, 22, 99, -1, int32Min, int32Max};
    for (std::int32_t property : notLinkProperties) {
        SCOPED_TRACE(property);
        const std::uint32_t link = markedLink();
        orvPhysicsSet(ORV_LINK, property, link, 9.0);
        expectLink(link, markedLinkValues);
    }
}

TEST_F(WorldRecords, GetReadsTheFallbackFieldForOtherPropertyIds) {
    const std::uint32_t body = markedBody();
    orvPhysicsSet(ORV_BODY, ORV_USER_VALUE, body, 3.5);
    const std::int32_t userValueIds[] = {ORV_USER_VALUE, 5, 9, 15, 17, 22, 27, 42, -1, int32Min, int32Max};
    for (std::int32_t property : userValueIds) {
        SCOPED_TRACE(property);
        EXPECT_EQ(orvPhysicsGet(ORV_BODY, property, body), 3.5);
    }
    const std::uint32_t link = markedLink();
    const std::int32_t modeIds[] = {ORV_LINK_MODE, 0, 3, 16, 21, 99, -1, int32Min, int32Max};
    for (std::int32_t property : modeIds) {
        SCOPED_TRACE(property);
        EXPECT_EQ(orvPhysicsGet(ORV_LINK, property, link), markedLinkValues.mode);
    }
}

TEST_F(WorldRecords, AnyKindButBodyAddressesTheLinks) {
    const std::int32_t linkKinds[] = {ORV_LINK, 0, 99, -7};
    for (std::int32_t kind : linkKinds) {
        SCOPED_TRACE(kind);
        const std::uint32_t link = markedLink();
        orvPhysicsSet(kind, ORV_LINK_LENGTH, link, 0.25);
        EXPECT_EQ(orvPhysicsGet(kind, ORV_LINK_LENGTH, link), 0.25);
        EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_LENGTH, link), 0.25);
    }
}

TEST_F(WorldRecords, DoubleFieldsKeepTheValueBitForBit) {
    const double values[] = {-0.0,
                             std::numeric_limits<double>::denorm_min(),
                             -std::numeric_limits<double>::max(),
                             inf,
                             -inf,
                             fromBits(0x7ff8000000001234ull),  // a quiet NaN with a payload
                             -1e-300,
                             -7.25};
    const std::int32_t bodyProperties[] = {ORV_X,          ORV_Y,          ORV_GROUP,      ORV_RADIUS,
                                           ORV_WEIGHT,     ORV_USER_VALUE, ORV_PREVIOUS_X, ORV_PREVIOUS_Y,
                                           ORV_VELOCITY_X, ORV_VELOCITY_Y};
    for (double value : values) {
        SCOPED_TRACE(value);
        const std::uint32_t body = orvPhysicsCreate(ORV_BODY);
        for (std::int32_t property : bodyProperties) {
            SCOPED_TRACE(property);
            orvPhysicsSet(ORV_BODY, property, body, value);
            EXPECT_EQ(bitsOf(orvPhysicsGet(ORV_BODY, property, body)), bitsOf(value));
        }
        const std::uint32_t link = orvPhysicsCreate(ORV_LINK);
        orvPhysicsSet(ORV_LINK, ORV_LINK_LENGTH, link, value);
        EXPECT_EQ(bitsOf(orvPhysicsGet(ORV_LINK, ORV_LINK_LENGTH, link)), bitsOf(value));
    }
}

TEST_F(WorldRecords, LinkIntegerFieldsTruncateTowardZeroAndSaturate) {
    const std::int32_t properties[] = {ORV_LINK_FIRST, ORV_LINK_SECOND, ORV_LINK_MODE};
    for (const LinkIntegerCase& c : linkIntegerCases) {
        SCOPED_TRACE(c.value);
        for (std::int32_t property : properties) {
            SCOPED_TRACE(property);
            const std::uint32_t link = orvPhysicsCreate(ORV_LINK);
            orvPhysicsSet(ORV_LINK, property, link, 5.0);
            orvPhysicsSet(ORV_LINK, property, link, c.value);
            const double got = orvPhysicsGet(ORV_LINK, property, link);
            EXPECT_EQ(got, c.stored);
            EXPECT_FALSE(std::signbit(got) && got == 0.0) << "an integer has no negative zero";
        }
    }
}

TEST_F(WorldRecords, InitializeKeepsEveryRecordAndCount) {
    constexpr int bodies = 30;
    std::vector<std::uint32_t> created;
    for (int i = 0; i < bodies; ++i) {
        const std::int32_t index = orvPhysicsCreate(ORV_BODY);
        orvPhysicsSet(ORV_BODY, ORV_X, index, i);
        orvPhysicsSet(ORV_BODY, ORV_Y, index, -i);
        orvPhysicsSet(ORV_BODY, ORV_GROUP, index, i * 0.5);
        orvPhysicsSet(ORV_BODY, ORV_RADIUS, index, i + 0.25);
        orvPhysicsSet(ORV_BODY, ORV_WEIGHT, index, 2.0 * i);
        orvPhysicsSet(ORV_BODY, ORV_USER_VALUE, index, 100.0 + i);
        created.push_back(index);
    }
    const std::uint32_t link = markedLink();

    orvPhysicsInitialize();
    orvPhysicsInitialize();

    for (int i = 0; i < bodies; ++i) {
        SCOPED_TRACE(i);
        expectBody(created[i], {double(i), double(-i), i * 0.5, i + 0.25, 2.0 * i, 100.0 + i});
    }
    expectLink(link, markedLinkValues);
    EXPECT_EQ(orvPhysicsCreate(ORV_BODY), std::int32_t(created.back()) + 1);
    EXPECT_EQ(orvPhysicsCreate(ORV_LINK), std::int32_t(link) + 1);
}

TEST_F(WorldRecords, SetWithAnIndexThatNamesNoRecordIsIgnored) {
    const std::uint32_t body = markedBody();
    for (std::uint32_t index : indicesBeyond(body)) {
        SCOPED_TRACE(index);
        for (std::int32_t property : {ORV_X, ORV_Y, ORV_GROUP, ORV_RADIUS, ORV_WEIGHT, ORV_USER_VALUE,
                                      ORV_PREVIOUS_X, ORV_PREVIOUS_Y, ORV_VELOCITY_X, ORV_VELOCITY_Y}) {
            orvPhysicsSet(ORV_BODY, property, index, 9.0);
        }
    }
    expectBody(body, markedBodyValues);
    EXPECT_EQ(orvPhysicsCreate(ORV_BODY), std::int32_t(body) + 1);
    expectBody(body + 1, {0.0, 0.0, 0.0, 0.0, 0.0, -1.0, 0.0, 0.0, 0.0, 0.0});

    const std::uint32_t link = markedLink();
    for (std::uint32_t index : indicesBeyond(link)) {
        SCOPED_TRACE(index);
        for (std::int32_t property : {ORV_LINK_FIRST, ORV_LINK_SECOND, ORV_LINK_LENGTH, ORV_LINK_MODE}) {
            orvPhysicsSet(ORV_LINK, property, index, 9.0);
        }
    }
    expectLink(link, markedLinkValues);
    EXPECT_EQ(orvPhysicsCreate(ORV_LINK), std::int32_t(link) + 1);
    expectLink(link + 1, {-1.0, -1.0, 0.0, -1.0});
}

TEST_F(WorldRecords, GetWithAnIndexThatNamesNoRecordIsAQuietNaN) {
    const std::uint32_t body = markedBody();
    const std::uint32_t link = markedLink();
    const std::int32_t bodyProperties[] = {
        ORV_X,          ORV_Y,          ORV_GROUP,      ORV_RADIUS,     ORV_WEIGHT, ORV_USER_VALUE,
        ORV_PREVIOUS_X, ORV_PREVIOUS_Y, ORV_VELOCITY_X, ORV_VELOCITY_Y, 9};
    for (std::int32_t property : bodyProperties) {
        for (std::uint32_t index : indicesBeyond(body)) {
            SCOPED_TRACE(testing::Message() << "body property " << property << " index " << index);
            EXPECT_TRUE(isQuietNaN(orvPhysicsGet(ORV_BODY, property, index)));
        }
    }
    const std::int32_t linkProperties[] = {ORV_LINK_FIRST, ORV_LINK_SECOND, ORV_LINK_LENGTH, ORV_LINK_MODE,
                                           0};
    for (std::int32_t property : linkProperties) {
        for (std::uint32_t index : indicesBeyond(link)) {
            SCOPED_TRACE(testing::Message() << "link property " << property << " index " << index);
            EXPECT_TRUE(isQuietNaN(orvPhysicsGet(ORV_LINK, property, index)));
        }
    }
}

}  // namespace
