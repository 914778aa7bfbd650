// The library's own atan2, cos and sin against MPFR, bit for bit: the special values as the C
// standard's floating-point annex gives them (by hand), hard-to-round arguments, and a sample
// of random arguments of every kind that trig_check runs by the ten million; and the sine and
// cosine taken near a known direction (sinCosNear), as the step takes them.
#include "trig.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mpfr_reference.h"
#include "physics/direction.h"
#include "trig_arguments.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double pi = 0x1.921fb54442d18p+1;  // pi, pi/2, pi/4 and 3pi/4 rounded to nearest
constexpr double halfPi = 0x1.921fb54442d18p+0;
constexpr double quarterPi = 0x1.921fb54442d18p-1;
constexpr double threeQuarterPi = 0x1.2d97c7f3321d2p+1;
constexpr double tiniest = 0x1p-1074;

// The same double, bit for bit (so +0 differs from -0), or both NaN.
bool same(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

std::string describe(const char* function, double y, double x, double got, double expected) {
    char text[200];
    std::snprintf(text, sizeof text, "%s(%a, %a) gave %a, expected %a", function, y, x, got, expected);
    return text;
}

double ours(const std::string& function, double y, double x) {
    if (function == "sin") return trig::sin(x);
    if (function == "cos") return trig::cos(x);
    if (function == "sinCos.sine") return trig::sinCos(x).sine;
    if (function == "sinCos.cosine") return trig::sinCos(x).cosine;
    return trig::atan2(y, x);
}

// sin and cos are also checked through sinCos, which must give the same bits.
std::vector<std::string> ourVariants(const std::string& function) {
    if (function == "sin") return {"sin", "sinCos.sine"};
    if (function == "cos") return {"cos", "sinCos.cosine"};
    return {function};
}

double reference(const std::string& function, double y, double x) {
    if (function == "sin") return mpfr_reference::sin(x);
    if (function == "cos") return mpfr_reference::cos(x);
    return mpfr_reference::atan2(y, x);
}

struct Argument {
    const char* function;
    double y;  // atan2 only
    double x;
};

struct Case {
    const char* function;
    double y;  // atan2 only
    double x;
    double expected;
};

TEST(Trig, SpecialValuesAreTheAnnexOnes) {
    const Case cases[] = {
        {"atan2", +0.0, +0.0, +0.0},
        {"atan2", -0.0, +0.0, -0.0},
        {"atan2", +0.0, -0.0, pi},
        {"atan2", -0.0, -0.0, -pi},
        {"atan2", +0.0, 5.0, +0.0},
        {"atan2", -0.0, 5.0, -0.0},
        {"atan2", +0.0, -5.0, pi},
        {"atan2", -0.0, -5.0, -pi},
        {"atan2", 5.0, +0.0, halfPi},
        {"atan2", 5.0, -0.0, halfPi},
        {"atan2", -5.0, +0.0, -halfPi},
        {"atan2", -5.0, -0.0, -halfPi},
        {"atan2", inf, inf, quarterPi},
        {"atan2", -inf, inf, -quarterPi},
        {"atan2", inf, -inf, threeQuarterPi},
        {"atan2", -inf, -inf, -threeQuarterPi},
        {"atan2", inf, 5.0, halfPi},
        {"atan2", -inf, -5.0, -halfPi},
        {"atan2", 5.0, inf, +0.0},
        {"atan2", -5.0, inf, -0.0},
        {"atan2", 5.0, -inf, pi},
        {"atan2", -5.0, -inf, -pi},
        {"atan2", nan, 1.0, nan},
        {"atan2", 1.0, nan, nan},
        {"atan2", nan, inf, nan},
        {"atan2", 1.0, 1.0, quarterPi},
        {"atan2", -3.0, -3.0, -threeQuarterPi},
        {"atan2", 0x1p-1022, 0x1p-1022, quarterPi},
        {"atan2", tiniest, tiniest, quarterPi},
        {"atan2", 0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023, quarterPi},
        {"atan2", tiniest, 0x1p1023, +0.0},  // 2^-2097 rounds to 0
        {"atan2", -tiniest, 0x1p1023, -0.0},
        {"atan2", 0x1p-1000, 0x1p60, 0x1p-1060},  // t - t^3/3 rounds to t, a subnormal
        {"atan2", tiniest, 1.0, tiniest},
        {"atan2", 0x1p1023, tiniest, halfPi},
        {"atan2", tiniest, -0x1p1023, pi},
        {"sin", +0.0, +0.0, +0.0},
        {"sin", +0.0, -0.0, -0.0},
        {"sin", +0.0, tiniest, tiniest},
        {"sin", +0.0, -tiniest, -tiniest},
        {"sin", +0.0, 0x1p-1022, 0x1p-1022},
        {"sin", +0.0, 0x1.fffffffffffffp-27, 0x1.fffffffffffffp-27},  // x^3/6 below half an ulp
        {"sin", +0.0, inf, nan},
        {"sin", +0.0, -inf, nan},
        {"sin", +0.0, nan, nan},
        {"cos", +0.0, +0.0, 1.0},
        {"cos", +0.0, -0.0, 1.0},
        {"cos", +0.0, tiniest, 1.0},
        {"cos", +0.0, -0x1.fffffffffffffp-28, 1.0},  // x^2/2 below a quarter of the ulp below 1
        {"cos", +0.0, inf, nan},
        {"cos", +0.0, -inf, nan},
        {"cos", +0.0, nan, nan},
    };
    for (const Case& c : cases) {
        for (const std::string& variant : ourVariants(c.function)) {
            const double got = ours(variant, c.y, c.x);
            EXPECT_TRUE(same(got, c.expected)) << describe(variant.c_str(), c.y, c.x, got, c.expected);
        }
    }
}

// Arguments whose exact result lies close to the midpoint between two doubles, found by
// trig_hard_case_search with MPFR (the comment says how close), and arguments that lie
// closest to a multiple of pi/2, where the reduction cancels the most.
TEST(Trig, HardToRoundArgumentsMatchMpfr) {
    const Argument arguments[] = {
        {"sin", 0.0, 0x1.7137449123ef6p-26},  // small argument, 2^-53.2 ulp from a midpoint
        {"cos", 0.0, 0x1.6a09e667f3bcdp-27},  // small argument, 2^-53.8 ulp from a midpoint
        {"cos", 0.0, 0x1.3988e1409212fp-26},  // small argument, 2^-51.9 ulp from a midpoint
        {"cos", 0.0, 0x1.3988e1409212ep-26},  // small argument, 2^-51.5 ulp from a midpoint
        {"sin", 0.0, 0x1.921fb571840e5p+0},   // near pi/2, 2^-29.0 ulp from a midpoint
        {"sin", 0.0, -0x1.df67ec3be4d43p+0},  // within pi, 2^-18.1 ulp from a midpoint
        {"sin", 0.0, 0x1.54450bf70add3p+1},   // within pi, 2^-17.6 ulp from a midpoint
        {"sin", 0.0, -0x1.400e64dd3227ap+1},  // within pi, 2^-17.5 ulp from a midpoint
        {"sin", 0.0, 0x1.b9dec509d5376p+0},   // within pi, 2^-17.1 ulp from a midpoint
        {"cos", 0.0, -0x1.4247660e4841ap+1},  // within pi, 2^-20.7 ulp from a midpoint
        {"cos", 0.0, -0x1.8cc475fbde9bap+1},  // within pi, 2^-19.9 ulp from a midpoint
        {"cos", 0.0, 0x1.795303137a54p-3},    // within pi, 2^-18.6 ulp from a midpoint
        {"cos", 0.0, -0x1.abb5ec0f06c78p+0},  // within pi, 2^-17.6 ulp from a midpoint
        {"atan2", 0x1.1e88b0ce74204p+49, 0x1.68fce648a10c2p+51},  // convergent, 2^-64.4 ulp from a midpoint
        {"atan2", 0x1.2139df0c185d5p+50, 0x1.631e2dbd89268p+50},  // convergent, 2^-60.2 ulp from a midpoint
        {"atan2", 0x1.7c074518dee07p+51, 0x1.3eac0dc947271p+52},  // convergent, 2^-59.6 ulp from a midpoint
        {"atan2", 0x1.dbbf71d54286bp+52, 0x1.ff268c0af5723p+52},  // convergent, 2^-58.0 ulp from a midpoint
        {"atan2", 0x1.fee6bb8a66929p+49, 0x1.428d83a71f6c5p+52},  // convergent, 2^-57.8 ulp from a midpoint
        {"atan2", 0x1.44abf1ee3d059p+50, 0x1.342f9492e364p+52},   // convergent, 2^-57.8 ulp from a midpoint
        {"atan2", 0x1.9d52e8279facbp+49, 0x1.684c83500a39cp+51},  // convergent, 2^-57.4 ulp from a midpoint
        {"atan2", 0x1.8ca2be0e44d3p+49, 0x1.127c2ee2823eap+51},   // convergent, 2^-57.2 ulp from a midpoint
        {"atan2", 0x1.4157e6bb6c3c1p+52, 0x1.b9067ca18c575p+52},  // convergent, 2^-56.8 ulp from a midpoint
        {"atan2", 0x1.8364ac4583de7p+46, 0x1.ac449beaef68p+46},   // convergent, 2^-56.7 ulp from a midpoint
        {"atan2", 0x1.750d20369f77ap+51, 0x1.e844ab8e57cb5p+52},  // convergent, 2^-56.5 ulp from a midpoint
        {"atan2", 0x1.0c4ce1c7e80a8p+48, 0x1.165fa00036934p+50},  // convergent, 2^-56.5 ulp from a midpoint
        // Near multiples of pi/2: the double nearest pi, pi/2, a large multiple, and the
        // double closest to a multiple of pi/2 of all (6381956970095103 * 2^797).
        {"sin", 0.0, pi},
        {"cos", 0.0, halfPi},
        {"sin", 0.0, 0x1.921fb54442d18p+4},
        {"sin", 0.0, 0x1.6ac5b262ca1ffp+849},
        {"cos", 0.0, 0x1.6ac5b262ca1ffp+849},
        {"sin", 0.0, 0x1.fffffffffffffp+1023},
        {"cos", 0.0, -0x1.fffffffffffffp+1023},
    };
    for (const Argument& c : arguments) {
        const double expected = reference(c.function, c.y, c.x);
        for (const std::string& variant : ourVariants(c.function)) {
            const double got = ours(variant, c.y, c.x);
            EXPECT_TRUE(same(got, expected)) << describe(variant.c_str(), c.y, c.x, got, expected);
        }
    }
}

// A few hundred thousand of each kind that the long run checks by the ten million.
TEST(Trig, RandomArgumentsMatchMpfr) {
    TrigArguments arguments(2026);
    int mismatches = 0;
    const auto check = [&](const char* function, double y, double x) {
        const double expected = reference(function, y, x);
        for (const std::string& variant : ourVariants(function)) {
            const double got = ours(variant, y, x);
            if (!same(got, expected) && ++mismatches <= 20) {
                ADD_FAILURE() << describe(variant.c_str(), y, x, got, expected);
            }
        }
    };
    for (int i = 0; i < 60000; ++i) {
        for (const double x : {arguments.anyBinade(), arguments.withinPi(), arguments.stepAngle(),
                               arguments.nearHalfPiMultiple()}) {
            check("sin", 0.0, x);
            check("cos", 0.0, x);
        }
        const TrigPair p = arguments.pair(i);
        check("atan2", p.y, p.x);
        check("atan2", arguments.withinPi() * 100.0, arguments.withinPi() * 100.0);
    }
    EXPECT_EQ(mismatches, 0);
}

double ulpsAway(double x, int ulps) {
    for (; ulps > 0; --ulps)
        x = std::nextafter(x, inf);
    for (; ulps < 0; ++ulps)
        x = std::nextafter(x, -inf);
    return x;
}

// sinCosNear(x, dx, dy, atan2WithError(dy, dx)) against MPFR's sin x and cos x, for x the round
// trip of the arc tangent and a few ulps either side of it, and further off, where the turn is
// too large for the short way; atan2WithError must give atan2's bits.
int mismatchesNear(double dy, double dx) {
    int mismatches = 0;
    const trig::Atan2WithError angle = trig::atan2WithError(dy, dx);
    const double expectedAngle = mpfr_reference::atan2(dy, dx);
    if (!same(angle.angle, expectedAngle)) {
        ADD_FAILURE() << describe("atan2WithError", dy, dx, angle.angle, expectedAngle);
        ++mismatches;
    }
    const double start = throughDegrees(angle.angle);
    for (const double x : {start, ulpsAway(start, 1), ulpsAway(start, -3), ulpsAway(start, 40),
                           start + 0x1p-44, start - 0x1p-30}) {
        const trig::SinCos got = trig::sinCosNear(x, dx, dy, angle);
        const double sine = mpfr_reference::sin(x);
        const double cosine = mpfr_reference::cos(x);
        if (!same(got.sine, sine) || !same(got.cosine, cosine)) {
            ADD_FAILURE() << describe("sinCosNear.sine", dy, dx, got.sine, sine) << " at x = " << x << "; "
                          << describe("sinCosNear.cosine", dy, dx, got.cosine, cosine);
            ++mismatches;
        }
    }
    return mismatches;
}

TEST(Trig, SineAndCosineNearADirectionMatchMpfr) {
    TrigArguments arguments(1221);
    int mismatches = 0;
    for (int i = 0; i < 10000 && mismatches < 20; ++i) {
        const TrigPair p = arguments.pair(i);
        mismatches += mismatchesNear(p.y, p.x);
        mismatches += mismatchesNear(arguments.withinPi() * 100.0, arguments.withinPi() * 100.0);
    }
    // The edges of the short way: components at and beyond 2^-400 and 2^400, a cosine or sine
    // near 2^-29 of the other, an angle near 2^-20, and the axes, where atan2 is decided
    // without a bound.
    const double edges[][2] = {
        {0x1p-400, 0x1p-400},
        {0x1.8p-401, 1.0},
        {0x1p400, 0x1.5p399},
        {0x1.0000000000001p400, 3.0},
        {1.0, 0x1p-29},
        {1.0, 0x1.0000000000001p-29},
        {0x1p-29, -1.0},
        {-0x1.fffffffffffffp-30, 1.0},
        {0x1p-20, 1.0},
        {-0x1.0000000000001p-20, 1.0},
        {0x1.fffffffffffffp-21, 1.0},
        {1e-300, 1e300},
        {0.0, 15.0},
        {-0.0, -15.0},
        {15.0, 0.0},
        {-15.0, -0.0},
        {1e-5, -15.0},
        {-1e-5, -15.0},
        {15.0, 15.0},
        {-7.5, 12.990381056766578},
    };
    for (const auto& edge : edges) {
        mismatches += mismatchesNear(edge[0], edge[1]);
        mismatches += mismatchesNear(-edge[0], edge[1]);
        mismatches += mismatchesNear(edge[1], edge[0]);
        mismatches += mismatchesNear(edge[1], -edge[0]);
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
