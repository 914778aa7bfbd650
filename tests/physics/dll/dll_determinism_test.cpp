// The determinism hash through OrvDynamics.dll under Wine (the 32-bit build, and the 64-bit
// one where it exists): the same worlds as the host test, the same recorded value. A program
// of its own, since the worlds need one that nobody has touched.
#include <cstdint>

#include <gtest/gtest.h>

#include "determinism_worlds.h"
#include "dll_api.h"

namespace {

TEST(OrvDynamicsDll, DeterminismHashIsTheRecordedOne) {
    ASSERT_EQ(orvDynamicsDll().problem, "");
    const std::uint64_t hash = runDeterminismWorlds(orvDynamicsDll().api);
    EXPECT_EQ(hash, determinismHash) << std::hex << "0x" << hash;
}

}  // namespace
