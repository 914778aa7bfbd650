// The fast separation phase and memory: it keeps its storage between steps, in the world,
// allocates nothing once the world has stopped growing, and when it cannot get storage it still
// takes the step, with the straightforward loop. Each world has storage of its own (a copy of a
// world starts without any), and the world reset releases the library world's.
#include <cmath>

#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "fresh_world.h"
#include "physics/physics_world.h"
#include "physics/separation/row_scan.h"
#include "physics/separation/separation.h"
#include "physics/step.h"
#include "tests/support/allocation_probe.h"
#include "world_comparison.h"

namespace {

// Bodies 15 apart with radius 10: every body overlaps its neighbours, so the phase pushes.
PhysicsWorld pile(std::int32_t bodies) {
    PhysicsWorld world;
    const std::int32_t columns = static_cast<std::int32_t>(std::ceil(std::sqrt(static_cast<double>(bodies))));
    for (std::int32_t i = 0; i < bodies; ++i) {
        Body body;
        body.x = body.prevX = (i % columns) * 15.0;
        body.y = body.prevY = (i / columns) * 15.0;
        body.radius = 10.0;
        world.bodies.push_back(body);
    }
    world.bodyCount = bodies;
    return world;
}

// The fast step of `fast` under the probe, refusing every allocation from refuseFrom on, then
// the reference step of its twin; their bodies must agree bit for bit.
AllocationRecord fastStepAgainstReference(PhysicsWorld& reference, PhysicsWorld& fast,
                                          std::size_t refuseFrom) {
    const AllocationRecord record = recordAllocations([&] { stepWorld(fast, separate); }, refuseFrom);
    stepWorld(reference, separateEveryPair);
    EXPECT_EQ(firstDifference(reference, fast), "");
    return record;
}

TEST(SeparationMemory, SmallWorldsNeverAllocate) {
    if (!allocationsAreWatched()) GTEST_SKIP() << unwatchedAllocations;
    PhysicsWorld reference = pile(rowScanCapacity);
    PhysicsWorld fast = reference;
    EXPECT_EQ(fastStepAgainstReference(reference, fast, 0).count, 0u);
    EXPECT_EQ(fastStepAgainstReference(reference, fast, 0).count, 0u);
}

TEST(SeparationMemory, LargeWorldFallsBackWithoutMemoryThenKeepsItsStorage) {
    if (!allocationsAreWatched()) GTEST_SKIP() << unwatchedAllocations;
    PhysicsWorld reference = pile(1500);
    PhysicsWorld fast = reference;
    // No storage yet and none to be had: the step is taken all the same.
    EXPECT_GT(fastStepAgainstReference(reference, fast, 0).count, 0u) << "it asked for storage";
    // With memory, the first step makes the storage; later steps of the same world need none.
    EXPECT_GT(fastStepAgainstReference(reference, fast, refuseNone).count, 0u);
    for (int step = 0; step < 3; ++step) {
        EXPECT_EQ(fastStepAgainstReference(reference, fast, 0).count, 0u) << "step " << step;
    }
    // A world that grew needs room once more, and only once.
    Body body;
    body.x = body.prevX = -15.0;
    body.radius = 10.0;
    for (PhysicsWorld* world : {&reference, &fast}) {
        world->bodies.push_back(body);
        world->bodyCount += 1;
    }
    fastStepAgainstReference(reference, fast, refuseNone);
    EXPECT_EQ(fastStepAgainstReference(reference, fast, 0).count, 0u);
}

// Through the exports: the library's own world keeps its separation storage from one step to
// the next, and the reset puts the world back as the load built it, storage included, so that
// the first step after it asks for storage again.
using SeparationMemoryOfTheLibraryWorld = FreshWorld;

void createPileThroughExports(std::int32_t bodies) {
    const std::int32_t columns = static_cast<std::int32_t>(std::ceil(std::sqrt(static_cast<double>(bodies))));
    for (std::int32_t i = 0; i < bodies; ++i) {
        const std::int32_t index = orvPhysicsCreate(ORV_BODY);
        ASSERT_EQ(index, i);
        orvPhysicsSet(ORV_BODY, ORV_X, index, (i % columns) * 15.0);
        orvPhysicsSet(ORV_BODY, ORV_Y, index, (i / columns) * 15.0);
        orvPhysicsSet(ORV_BODY, ORV_RADIUS, index, 10.0);
    }
}

TEST_F(SeparationMemoryOfTheLibraryWorld, IsKeptBetweenStepsAndReleasedByTheReset) {
    if (!allocationsAreWatched()) GTEST_SKIP() << unwatchedAllocations;
    const auto update = [] { orvPhysicsUpdate(); };
    for (int life = 0; life < 2; ++life) {
        createPileThroughExports(rowScanCapacity + 100);
        EXPECT_GT(recordAllocations(update).count, 0u)
            << "life " << life << ": the first large step makes storage";
        EXPECT_EQ(recordAllocations(update, 0).count, 0u) << "life " << life << ": later steps keep it";
        resetPhysicsWorld();
    }
}

}  // namespace
