// Room reservation and growth, seen through the allocations the library asks for, from an
// empty world; the stages depend on one another, so they form one test. Sizes are compared
// with each other, never with a record's layout.
#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "fresh_world.h"
#include "tests/support/allocation_probe.h"

namespace {

// Creates one record of kind and returns the allocations that took.
AllocationRecord creation(std::int32_t kind, std::int32_t expectedIndex) {
    std::int32_t index = -1;
    const AllocationRecord record = recordAllocations([&] { index = orvPhysicsCreate(kind); });
    EXPECT_EQ(index, expectedIndex);
    return record;
}

using WorldInitialize = FreshWorld;

TEST_F(WorldInitialize, ReservesRoomFor25OfEachAndArraysThenDouble) {
    if (!allocationsAreWatched()) GTEST_SKIP() << unwatchedAllocations;

    // Refused memory: the call returns normally and reserves nothing, so a later call
    // still has both reservations to make.
    const AllocationRecord refused = recordAllocations([] { orvPhysicsInitialize(); }, 0);
    EXPECT_GE(refused.count, 1u);

    const AllocationRecord initial = recordAllocations([] { orvPhysicsInitialize(); });
    ASSERT_EQ(initial.count, 2u) << "one reservation for each array";
    const std::size_t bodyRoom = initial.bytes[0];
    const std::size_t linkRoom = initial.bytes[1];

    EXPECT_EQ(recordAllocations([] { orvPhysicsInitialize(); }).count, 0u);

    for (std::int32_t i = 0; i < 25; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(creation(ORV_BODY, i).count, 0u);
        EXPECT_EQ(creation(ORV_LINK, i).count, 0u);
        orvPhysicsSet(ORV_BODY, ORV_USER_VALUE, i, i);
        orvPhysicsSet(ORV_LINK, ORV_LINK_LENGTH, i, i);
    }
    // The 26th record doubles the room: 50 records, twice the bytes of the first 25.
    const AllocationRecord body26 = creation(ORV_BODY, 25);
    ASSERT_EQ(body26.count, 1u);
    EXPECT_EQ(body26.bytes[0], 2 * bodyRoom);
    const AllocationRecord link26 = creation(ORV_LINK, 25);
    ASSERT_EQ(link26.count, 1u);
    EXPECT_EQ(link26.bytes[0], 2 * linkRoom);

    for (std::int32_t i = 26; i < 50; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(creation(ORV_BODY, i).count, 0u);
    }
    const AllocationRecord body51 = creation(ORV_BODY, 50);
    ASSERT_EQ(body51.count, 1u);
    EXPECT_EQ(body51.bytes[0], 4 * bodyRoom);

    // Records moved to the larger arrays intact, and initialize leaves them alone.
    EXPECT_EQ(recordAllocations([] { orvPhysicsInitialize(); }).count, 0u);
    for (std::int32_t i = 0; i < 25; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_USER_VALUE, i), i);
        EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_LENGTH, i), i);
    }
}

TEST_F(WorldInitialize, WithoutItTheFirstCreationReservesThe25AndGrowthDoubles) {
    if (!allocationsAreWatched()) GTEST_SKIP() << unwatchedAllocations;
    const AllocationRecord reserved = recordAllocations([] { orvPhysicsInitialize(); });
    ASSERT_EQ(reserved.count, 2u);
    const std::size_t bodyRoom = reserved.bytes[0];
    resetPhysicsWorld();

    // The empty array's first growth is to the room initialize would have reserved.
    const AllocationRecord first = creation(ORV_BODY, 0);
    ASSERT_EQ(first.count, 1u);
    EXPECT_EQ(first.bytes[0], bodyRoom);
    for (std::int32_t i = 1; i < 25; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(creation(ORV_BODY, i).count, 0u);
    }
    const AllocationRecord body26 = creation(ORV_BODY, 25);
    ASSERT_EQ(body26.count, 1u);
    EXPECT_EQ(body26.bytes[0], 2 * bodyRoom);
}

}  // namespace
