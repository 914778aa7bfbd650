// The library's results do not depend on the caller's floating-point environment, no setting
// of it makes the library trap, and every export leaves it exactly as it found it. Built on
// the host against the shared library and in the Windows builds against the DLL under Wine;
// the tests share one world, each using only the records it creates.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "caller_environment.h"
#include "library_under_test.h"
#include "placed_pile.h"

namespace {

std::uint64_t bitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

class CallerEnvironment : public testing::Test {
protected:
    void SetUp() override {
#if defined(_WIN32)
        ASSERT_EQ(orvDynamicsDll().problem, "");
#endif
        if (!settingsAreHonoured()) GTEST_SKIP() << settingsNotHonoured;
    }
    void TearDown() override {
        applySettings(start);
    }

    const FloatSettings start = currentSettings();
};

TEST_F(CallerEnvironment, EverySettingGivesThePileTheBitsOfTheDefaultOne) {
    const PlacedPile pile(libraryUnderTest(), 200, 77);
    const std::uint64_t expected = pile.run(libraryUnderTest(), 60);
    ASSERT_EQ(pile.run(libraryUnderTest(), 60), expected) << "the pile does not depend on what ran before it";
    for (const NamedSettings& caller : callerEnvironments(start)) {
        SCOPED_TRACE(caller.name);
        const std::uint64_t got = pile.run(inEnvironment(libraryUnderTest(), caller.settings, start), 60);
        EXPECT_EQ(got, expected) << std::hex << "0x" << got << " for 0x" << expected;
        EXPECT_GT(environmentRecord().calls, 2000);
        EXPECT_EQ(environmentRecord().changed, 0) << environmentRecord().first;
    }
}

// A body at -infinity with velocity +infinity and its previous position at -infinity: the
// displacement is -inf - -inf and the move inf + -inf, both NaN, and under an unmasked invalid
// exception both would trap. The NaN stays a NaN; its bits are the processor's (on x86 the
// default NaN, sign bit set).
TEST_F(CallerEnvironment, InfinityMinusInfinityMakesANaNInEverySetting) {
    const double inf = std::numeric_limits<double>::infinity();
    const PhysicsApi& api = libraryUnderTest();
    const std::int32_t body = api.create(ORV_BODY);
    ASSERT_GE(body, 0);
    std::vector<NamedSettings> callers = callerEnvironments(start);
    callers.insert(callers.begin(), NamedSettings{"the default", start});
    for (const NamedSettings& caller : callers) {
        SCOPED_TRACE(caller.name);
        const PhysicsApi wrapped = inEnvironment(api, caller.settings, start);
        wrapped.factor(ORV_DAMPING, 1.0);
        wrapped.set(ORV_BODY, ORV_GROUP, body, 7003.0);  // a group of its own
        wrapped.set(ORV_BODY, ORV_RADIUS, body, 0.0);
        wrapped.set(ORV_BODY, ORV_WEIGHT, body, 0.0);
        wrapped.set(ORV_BODY, ORV_X, body, -inf);
        wrapped.set(ORV_BODY, ORV_Y, body, 1.0);
        wrapped.setMotion(body, -inf, 1.0, inf, 0.0);
        wrapped.update();
        const double x = wrapped.get(ORV_BODY, ORV_X, body);
        EXPECT_TRUE(std::isnan(x));
#if defined(__i386__) || defined(__x86_64__)
        EXPECT_EQ(bitsOf(x), 0xfff8000000000000ull) << "x86 keeps its default NaN";
#endif
        EXPECT_EQ(wrapped.getMotion(ORV_MOTION_VELOCITY_X, body), inf)
            << "a NaN displacement is never taken up";
        EXPECT_EQ(wrapped.get(ORV_BODY, ORV_Y, body), 1.0);
        EXPECT_EQ(environmentRecord().changed, 0) << environmentRecord().first;
    }
}

// Subnormal positions, differences and lengths, and a stored signalling NaN: values that raise
// the denormal-operand and invalid exceptions where they pass through an x87 register, as
// every double a function returns does on 32-bit x86. The same bits in every setting, no
// trap, the caller's flags untouched; the signalling NaN reads back as stored, or quiet where
// doubles come back in an x87 register.
TEST_F(CallerEnvironment, SubnormalsAndSignallingNaNsGiveTheSameBitsInEverySetting) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    double signalling;
    const std::uint64_t signallingBits = 0x7ff0000000000123ull;
    std::memcpy(&signalling, &signallingBits, sizeof signalling);
    const PhysicsApi& api = libraryUnderTest();
    const std::int32_t first = api.create(ORV_BODY);
    const std::int32_t second = api.create(ORV_BODY);
    const std::int32_t third = api.create(ORV_BODY);
    const std::int32_t link = api.create(ORV_LINK);
    const std::int32_t other = api.create(ORV_LINK);
    ASSERT_GE(first, 0);
    const auto run = [&](const PhysicsApi& wrapped) {
        wrapped.factor(ORV_DAMPING, 0.5);
        wrapped.factor(ORV_GRAVITY_STATE, -1.0);
        const double xs[] = {3 * tiny, 1000 * tiny, -7 * tiny};
        const double ys[] = {tiny, -5 * tiny, 2 * tiny};
        const std::int32_t bodies[] = {first, second, third};
        for (int i = 0; i < 3; ++i) {
            wrapped.set(ORV_BODY, ORV_GROUP, bodies[i], 7004.0);
            wrapped.set(ORV_BODY, ORV_RADIUS, bodies[i], 20 * tiny);
            wrapped.set(ORV_BODY, ORV_WEIGHT, bodies[i], 0.0);
            wrapped.set(ORV_BODY, ORV_X, bodies[i], xs[i]);
            wrapped.set(ORV_BODY, ORV_Y, bodies[i], ys[i]);
            wrapped.setMotion(bodies[i], 0.0, 0.0, tiny, 0.0);
        }
        wrapped.set(ORV_BODY, ORV_USER_VALUE, first, signalling);
        wrapped.set(ORV_LINK, ORV_LINK_FIRST, link, first);
        wrapped.set(ORV_LINK, ORV_LINK_SECOND, link, second);
        wrapped.set(ORV_LINK, ORV_LINK_LENGTH, link, 40 * tiny);
        wrapped.set(ORV_LINK, ORV_LINK_MODE, link, ORV_LINK_BALANCED);
        wrapped.set(ORV_LINK, ORV_LINK_FIRST, other, second);
        wrapped.set(ORV_LINK, ORV_LINK_SECOND, other, third);
        wrapped.set(ORV_LINK, ORV_LINK_LENGTH, other, 9 * tiny);
        wrapped.set(ORV_LINK, ORV_LINK_MODE, other, ORV_LINK_ANCHORED);
        std::vector<std::uint64_t> bits;
        for (int step = 0; step < 4; ++step) {
            wrapped.update();
            for (std::int32_t body : bodies) {
                bits.push_back(bitsOf(wrapped.get(ORV_BODY, ORV_X, body)));
                bits.push_back(bitsOf(wrapped.get(ORV_BODY, ORV_Y, body)));
                bits.push_back(bitsOf(wrapped.getMotion(ORV_MOTION_PREVIOUS_X, body)));
                bits.push_back(bitsOf(wrapped.getMotion(ORV_MOTION_VELOCITY_X, body)));
            }
        }
        bits.push_back(bitsOf(wrapped.get(ORV_BODY, ORV_USER_VALUE, first)));
        return bits;
    };
    const std::vector<std::uint64_t> expected = run(api);
#if defined(__i386__)
    EXPECT_EQ(expected.back(), signallingBits | 0x0008000000000000ull) << "read back quiet";
#else
    EXPECT_EQ(expected.back(), signallingBits) << "read back as stored";
#endif
    for (const NamedSettings& caller : callerEnvironments(start)) {
        SCOPED_TRACE(caller.name);
        if (subnormalReturnsTrap(caller.settings)) continue;  // as they would from any function
        EXPECT_EQ(run(inEnvironment(api, caller.settings, start)), expected);
        EXPECT_EQ(environmentRecord().changed, 0) << environmentRecord().first;
    }
}

}  // namespace
