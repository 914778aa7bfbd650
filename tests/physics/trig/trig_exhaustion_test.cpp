// The exact path's exhaustion, provoked by capping its precision at two words (64 bits, far
// too few for its 2^16-ulp margin to decide anything): built checked (ORV_TRIG_CHECKS, the
// internal library's way) it must abort with a message naming the function and its argument;
// built as the shared library is, it returns the value its last precision gave, rounded to
// nearest, which is then within the margin of the exact result.
#include <cmath>

#include <gtest/gtest.h>

#include "mpfr_reference.h"
#include "trig.h"
#include "trig_internals.h"

namespace {

constexpr int tooFewWords = 2;
// The margin at two words: 2^16 units of 2^-32.
constexpr double marginAtTooFewWords = 0x1p-16;

// Restores the precision when the test ends, passed or not.
class CappedPrecision {
public:
    explicit CappedPrecision(int words) : previous_(trig_internal::capExactPathWords(words)) {}
    ~CappedPrecision() { trig_internal::capExactPathWords(previous_); }
    CappedPrecision(const CappedPrecision&) = delete;
    CappedPrecision& operator=(const CappedPrecision&) = delete;

private:
    int previous_;
};

// Arguments that reach the exact path: beyond the fast path's range of sin and cos, and an
// exponent difference beyond the fast path's of atan2, or a pair it cannot decide.
constexpr double largeArgument = 0x1.5p30;
constexpr double hardY = 0x1.e3d6bb59a39ap+49;  // within 2^-59.9 ulp of a midpoint
constexpr double hardX = 0x1.26ef75e1d1e4cp+50;

#if ORV_TRIG_CHECKS

TEST(TrigExhaustionDeathTest, CheckedBuildsAbortNamingTheArgument) {
#if TRIG_TEST_UNDER_EMULATOR
    GTEST_SKIP() << "a death test runs the program again, which it cannot do under a user-mode emulator";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            const CappedPrecision cap(tooFewWords);
            trig::sin(largeArgument);
        },
        "exact path of sin\\(0x1\\.5p\\+30\\) exhausted its precision");
    EXPECT_DEATH(
        {
            const CappedPrecision cap(tooFewWords);
            trig::sinCos(-largeArgument);
        },
        "exact path of (sin|cos)\\(0x1\\.5p\\+30\\) exhausted");
    EXPECT_DEATH(
        {
            const CappedPrecision cap(tooFewWords);
            trig::cos(largeArgument);
        },
        "exact path of cos\\(0x1\\.5p\\+30\\) exhausted");
    EXPECT_DEATH(
        {
            const CappedPrecision cap(tooFewWords);
            trig::atan2(hardY, hardX);
        },
        "exact path of atan2\\(0x1\\.e3d6bb59a39ap\\+49, 0x1\\.26ef75e1d1e4cp\\+50\\) exhausted");
    EXPECT_DEATH(
        {
            const CappedPrecision cap(tooFewWords);
            trig::atan2(1.0, -0x1p950);
        },
        "exact path of atan2\\(0x1p\\+0, -0x1p\\+950\\) exhausted");
}

// The cap itself decides nothing: at the full precisions the same arguments are decided.
TEST(TrigExhaustion, UncappedTheSameArgumentsAreDecided) {
    EXPECT_EQ(trig::sin(largeArgument), mpfr_reference::sin(largeArgument));
    EXPECT_EQ(trig::cos(largeArgument), mpfr_reference::cos(largeArgument));
    EXPECT_EQ(trig::atan2(hardY, hardX), mpfr_reference::atan2(hardY, hardX));
    EXPECT_EQ(trig::atan2(1.0, -0x1p950), mpfr_reference::atan2(1.0, -0x1p950));
}

#else

TEST(TrigExhaustion, ReleaseBuildsReturnTheLastPrecisionsValue) {
    const CappedPrecision cap(tooFewWords);
    const struct {
        const char* name;
        double got;
        double exact;
    } cases[] = {
        {"sin", trig::sin(largeArgument), mpfr_reference::sin(largeArgument)},
        {"cos", trig::cos(largeArgument), mpfr_reference::cos(largeArgument)},
        {"sinCos.sine", trig::sinCos(largeArgument).sine, mpfr_reference::sin(largeArgument)},
        {"atan2", trig::atan2(hardY, hardX), mpfr_reference::atan2(hardY, hardX)},
        {"atan2 of a huge exponent difference", trig::atan2(1.0, -0x1p950),
         mpfr_reference::atan2(1.0, -0x1p950)},
    };
    for (const auto& c : cases) {
        // Not the correctly rounded result (two words cannot give it), but within the margin.
        EXPECT_LE(std::fabs(c.got - c.exact), marginAtTooFewWords * std::fmax(1.0, std::fabs(c.exact)))
            << c.name;
        EXPECT_EQ(std::signbit(c.got), std::signbit(c.exact)) << c.name;
    }
}

#endif

}  // namespace
