// The determinism hash of the host build: the same value that every other build (the -O0 and
// FMA builds, the sanitized build, and the DLLs under Wine) must give. Runs in a process of
// its own, since the worlds need one that nobody has touched.
#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "determinism_worlds.h"
#include "linked_api.h"

namespace {

TEST(Determinism, FixedWorldsGiveTheRecordedHash) {
    const PhysicsApi api = linkedPhysicsApi();
    const std::uint64_t hash = runDeterminismWorlds(api);
    EXPECT_EQ(hash, determinismHash) << std::hex << "0x" << hash;
}

}  // namespace
