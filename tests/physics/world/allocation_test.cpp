// Memory exhaustion while an array grows, made to happen by refusing allocations, and the
// promise that only creation and initialize allocate, each from an empty world.
#include <cmath>
#include <ostream>
#include <vector>

#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "fresh_world.h"
#include "tests/support/allocation_probe.h"

namespace {

// The field each kind's records are marked in, and its value at creation.
struct KindField {
    std::int32_t kind;      // ORV_BODY or ORV_LINK
    std::int32_t property;  // a double field of that kind
    double initial;         // its value at creation
};

void PrintTo(const KindField& k, std::ostream* out) {
    *out << (k.kind == ORV_BODY ? "body" : "link");
}

class FailedGrowth : public FreshWorld, public testing::WithParamInterface<KindField> {};

TEST_P(FailedGrowth, LeavesTheWorldUnchangedAndReturnsMinusOne) {
    if (!allocationsAreWatched()) GTEST_SKIP() << unwatchedAllocations;

    const KindField k = GetParam();
    const std::int32_t otherKind = k.kind == ORV_BODY ? ORV_LINK : ORV_BODY;
    const std::int32_t otherBefore = orvPhysicsCreate(otherKind);
    ASSERT_GE(otherBefore, 0);

    // Create records, each marked with its own value, while creation needs no memory; the
    // first creation that must grow the array is refused its allocation.
    std::vector<std::int32_t> made{orvPhysicsCreate(k.kind)};
    ASSERT_GE(made.back(), 0);
    std::int32_t refusedResult = 0;
    bool grew = false;
    for (int attempt = 0; attempt < 1 << 22 && !grew; ++attempt) {
        orvPhysicsSet(k.kind, k.property, made.back(), 1000.0 + made.back());
        std::int32_t index = 0;
        AllocationRecord record{};
        EXPECT_NO_THROW(record = recordAllocations([&] { index = orvPhysicsCreate(k.kind); }, 0));
        if (record.count == 0) {
            ASSERT_EQ(index, made.back() + 1);
            made.push_back(index);
        } else {
            grew = true;
            refusedResult = index;
        }
    }
    ASSERT_TRUE(grew);
    EXPECT_EQ(refusedResult, -1);

    // Nothing was appended: the index the failed creation would have had names no record,
    // and every earlier record keeps its value.
    const std::int32_t failedIndex = made.back() + 1;
    EXPECT_TRUE(std::isnan(orvPhysicsGet(k.kind, k.property, failedIndex)));
    for (std::int32_t index : made) {
        ASSERT_EQ(orvPhysicsGet(k.kind, k.property, index), 1000.0 + index) << index;
    }
    EXPECT_EQ(orvPhysicsCreate(otherKind), otherBefore + 1) << "the other kind is untouched";

    // With memory back, the same creation grows the array and gets the index that failed.
    std::int32_t index = -1;
    const AllocationRecord record = recordAllocations([&] { index = orvPhysicsCreate(k.kind); });
    EXPECT_EQ(record.count, 1u);
    EXPECT_EQ(index, failedIndex);
    EXPECT_EQ(orvPhysicsGet(k.kind, k.property, index), k.initial);
    for (std::int32_t earlier : made) {
        ASSERT_EQ(orvPhysicsGet(k.kind, k.property, earlier), 1000.0 + earlier) << earlier;
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, FailedGrowth,
                         testing::Values(KindField{ORV_BODY, ORV_USER_VALUE, -1.0},
                                         KindField{ORV_LINK, ORV_LINK_LENGTH, 0.0}),
                         [](const testing::TestParamInfo<KindField>& info) {
                             return std::string(info.param.kind == ORV_BODY ? "Body" : "Link");
                         });

using PhysicsAllocation = FreshWorld;

TEST_F(PhysicsAllocation, OnlyCreationAndInitializeAllocate) {
    if (!allocationsAreWatched()) GTEST_SKIP() << unwatchedAllocations;

    const std::int32_t a = orvPhysicsCreate(ORV_BODY);
    const std::int32_t b = orvPhysicsCreate(ORV_BODY);
    const std::int32_t link = orvPhysicsCreate(ORV_LINK);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ASSERT_GE(link, 0);

    // Every other call works with every allocation refused, and asks for none.
    const AllocationRecord record = recordAllocations(
        [&] {
            orvPhysicsFactor(ORV_DAMPING, 0.9);
            orvPhysicsFactor(ORV_GRAVITY_STATE, ORV_GRAVITY_ON);
            orvPhysicsFactor(ORV_GRAVITY_DIRECTION, ORV_GRAVITY_DOWN);
            orvPhysicsFactor(ORV_GRAVITY, 9.81);
            orvPhysicsSet(ORV_BODY, ORV_X, a, 1.0e6);
            orvPhysicsSet(ORV_BODY, ORV_X, b, 1.0e6 + 5.0);
            orvPhysicsSet(ORV_BODY, ORV_RADIUS, a, 10.0);
            orvPhysicsSet(ORV_BODY, ORV_RADIUS, b, 10.0);
            orvPhysicsSet(ORV_BODY, ORV_GROUP, a, 0.125);
            orvPhysicsSet(ORV_BODY, ORV_GROUP, b, 0.125);
            orvPhysicsSet(ORV_LINK, ORV_LINK_FIRST, link, a);
            orvPhysicsSet(ORV_LINK, ORV_LINK_SECOND, link, b);
            orvPhysicsSet(ORV_LINK, ORV_LINK_LENGTH, link, 25.0);
            orvPhysicsSet(ORV_LINK, ORV_LINK_MODE, link, ORV_LINK_BALANCED);
            for (int step = 0; step < 3; ++step) {
                orvPhysicsUpdate();
            }
            orvPhysicsGet(ORV_BODY, ORV_X, a);
            orvPhysicsGet(ORV_LINK, ORV_LINK_MODE, link);
        },
        0);
    EXPECT_EQ(record.count, 0u);
    EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_MODE, link), ORV_LINK_BALANCED);
    EXPECT_NE(orvPhysicsGet(ORV_BODY, ORV_X, a), 1.0e6) << "the steps ran";
    orvPhysicsSet(ORV_LINK, ORV_LINK_MODE, link, -1.0);
}

}  // namespace
