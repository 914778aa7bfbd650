// The determinism hash with every call of the library made in the most hostile floating-point
// environment a caller can set (directed rounding, every exception unmasked, flush-to-zero and
// denormals-are-zero, 24-bit x87 precision): the recorded value, no trap, and the caller's
// environment unchanged after every call. The worlds' own arithmetic runs in the default
// environment between the calls. On the host against the shared library, in the Windows
// builds against the DLL under Wine; a program of its own, since the worlds need one that
// nobody has touched.
#include <cstdint>

#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "caller_environment.h"
#include "determinism_worlds.h"

#if defined(_WIN32)
#include "dll_api.h"
#else
#include "linked_api.h"
#endif

namespace {

TEST(Determinism, HostileCallerEnvironmentGivesTheRecordedHash) {
#if defined(_WIN32)
    ASSERT_EQ(orvDynamicsDll().problem, "");
    const PhysicsApi& library = orvDynamicsDll().api;
#else
    const PhysicsApi library = linkedPhysicsApi();
#endif
    if (!settingsAreHonoured()) GTEST_SKIP() << settingsNotHonoured;
    const FloatSettings start = currentSettings();
    const std::uint64_t hash = runDeterminismWorlds(inEnvironment(library, hostileSettings(start), start));
    applySettings(start);
    EXPECT_EQ(hash, determinismHash) << std::hex << "0x" << hash;
    EXPECT_EQ(environmentRecord().changed, 0) << environmentRecord().first;
    EXPECT_GT(environmentRecord().calls, 100000);
}

}  // namespace
