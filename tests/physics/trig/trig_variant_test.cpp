// The trig's two variants (trig_variant.h) against each other, bit for bit: the plain one and
// the one compiled for FMA must give the same result for every function on every argument
// (random doubles of every binade, [-pi, pi], next to multiples of pi/2 and odd multiples of
// pi/4, the step's differences and angles, the hard cases, special values), the same unrounded
// pairs in their fast paths, and the functions of trig.h the same as both. And the fused
// variant is chosen exactly where the processor runs FMA, as its own CPUID tells.
#include "trig_variant.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#if ORV_TRIG_HAS_FUSED
#include <cpuid.h>
#endif

#include "physics/direction.h"
#include "trig_arguments.h"
#include "trig_hard_cases.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// The same double, bit for bit (so +0 differs from -0), or both NaN.
bool same(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

// Whether this processor and its operating system run FMA instructions, read from CPUID and
// XCR0 directly rather than through the compiler's builtin that the library asks: FMA, AVX and
// OSXSAVE in leaf 1, and the SSE and AVX register state enabled.
bool processorRunsFma() {
#if ORV_TRIG_HAS_FUSED
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) {
        return false;
    }
    const unsigned needed = bit_FMA | bit_AVX | bit_OSXSAVE;
    if ((ecx & needed) != needed) {
        return false;
    }
    unsigned low = 0, high = 0;
    __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    return (low & 6u) == 6u;
#else
    return false;
#endif
}

// One way to call the functions of trig.h, and the fast paths' entries of trig_internals.h.
struct Variant {
    const char* name;
    double (*atan2)(double, double);
    double (*cos)(double);
    double (*sin)(double);
    trig::SinCos (*sinCos)(double);
    trig::Atan2WithError (*atan2WithError)(double, double);
    trig::SinCos (*sinCosNear)(double, double, double, const trig::Atan2WithError&);
    trig_internal::FastPath (*sinFastPath)(double);
    trig_internal::FastPath (*cosFastPath)(double);
    trig_internal::FastPath (*atan2FastPath)(double, double);
    trig_internal::NearPath (*sinCosNearPath)(double, double, double, const trig::Atan2WithError&);
};

// The functions the library calls, whichever variant they choose.
constexpr Variant chosen{"trig.h",
                         trig::atan2,
                         trig::cos,
                         trig::sin,
                         trig::sinCos,
                         trig::atan2WithError,
                         trig::sinCosNear,
                         trig_internal::sinFastPath,
                         trig_internal::cosFastPath,
                         trig_internal::atan2FastPath,
                         trig_internal::sinCosNearPath};

#define TRIG_VARIANT(name)                                                                        \
    Variant {                                                                                     \
#name, trig::name::atan2, trig::name::cos, trig::name::sin, trig::name::sinCos,           \
            trig::name::atan2WithError, trig::name::sinCosNear, trig_internal::name::sinFastPath, \
            trig_internal::name::cosFastPath, trig_internal::name::atan2FastPath,                 \
            trig_internal::name::sinCosNearPath                                                   \
    }

double ulpsAway(double x, int ulps) {
    for (; ulps > 0; --ulps) {
        x = std::nextafter(x, inf);
    }
    for (; ulps < 0; ++ulps) {
        x = std::nextafter(x, -inf);
    }
    return x;
}

struct Result {
    const char* name;
    double value;
};

// A fast path's unrounded pair, its bound and whether its test decided. The bound test
// measures the chosen variant's; the fused products are exact where the plain ones are, so the
// pairs must be the same, and the measurements hold for both.
void addFastPath(std::vector<Result>& out, const char* name, const trig_internal::FastPath& p) {
    if (p.taken) {
        out.insert(out.end(), {{name, p.hi}, {name, p.lo}, {name, p.bound}, {name, p.decided ? 1.0 : 0.0}});
    }
}

// Every result a variant gives for the pair (y, x): sin, cos and sinCos of x and of y, atan2
// and atan2WithError of the pair, and sinCosNear at the angle's round trip through degrees (as
// the step takes it), a few ulps either side and further off, where the short way gives up;
// and the fast paths' unrounded pairs.
std::vector<Result> resultsOf(const Variant& v, double y, double x) {
    const trig::SinCos ofX = v.sinCos(x);
    const trig::SinCos ofY = v.sinCos(y);
    const trig::Atan2WithError angle = v.atan2WithError(y, x);
    std::vector<Result> out = {
        {"sin(x)", v.sin(x)},           {"cos(x)", v.cos(x)},
        {"sinCos(x).sine", ofX.sine},   {"sinCos(x).cosine", ofX.cosine},
        {"sin(y)", v.sin(y)},           {"cos(y)", v.cos(y)},
        {"sinCos(y).sine", ofY.sine},   {"sinCos(y).cosine", ofY.cosine},
        {"atan2(y, x)", v.atan2(y, x)}, {"atan2WithError(y, x).angle", angle.angle},
    };
    const double start = throughDegrees(angle.angle);
    const struct {
        const char* name;
        double at;
    } nearAngles[] = {
        {"sinCosNear at the round trip", start},          {"sinCosNear an ulp above", ulpsAway(start, 1)},
        {"sinCosNear 3 ulps below", ulpsAway(start, -3)}, {"sinCosNear 2^-44 above", start + 0x1p-44},
        {"sinCosNear 2^-30 below", start - 0x1p-30},
    };
    for (const auto& near : nearAngles) {
        const trig::SinCos both = v.sinCosNear(near.at, x, y, angle);
        out.push_back({near.name, both.sine});
        out.push_back({near.name, both.cosine});
        const trig_internal::NearPath path = v.sinCosNearPath(near.at, x, y, angle);
        if (path.taken) {
            out.insert(out.end(), {{"sinCosNearPath's direction", path.directionCosineHi},
                                   {"sinCosNearPath's direction", path.directionCosineLo},
                                   {"sinCosNearPath's direction", path.directionSineHi},
                                   {"sinCosNearPath's direction", path.directionSineLo}});
            addFastPath(out, "sinCosNearPath's cosine", path.cosine);
            addFastPath(out, "sinCosNearPath's sine", path.sine);
        }
    }
    for (const double a : {x, y}) {
        addFastPath(out, "sinFastPath", v.sinFastPath(a));
        addFastPath(out, "cosFastPath", v.cosFastPath(a));
    }
    addFastPath(out, "atan2FastPath", v.atan2FastPath(y, x));
    return out;
}

// Compares the variants on (y, x); reports at most 20 mismatches in all.
class Comparison {
public:
    explicit Comparison(std::vector<Variant> variants) : variants_(std::move(variants)) {}

    void compare(double y, double x, const char* source) {
        ++pairs_;
        const std::vector<Result> first = resultsOf(variants_[0], y, x);
        for (std::size_t v = 1; v < variants_.size(); ++v) {
            const std::vector<Result> other = resultsOf(variants_[v], y, x);
            ASSERT_EQ(first.size(), other.size()) << source << ": y = " << y << ", x = " << x;
            for (std::size_t i = 0; i < first.size(); ++i) {
                if (!same(first[i].value, other[i].value) && ++mismatches_ <= 20) {
                    char text[300];
                    std::snprintf(text, sizeof text,
                                  "%s: y = %a, x = %a: %s (result %zu) is %a by %s, %a by %s", source, y, x,
                                  first[i].name, i, first[i].value, variants_[0].name, other[i].value,
                                  variants_[v].name);
                    ADD_FAILURE() << text;
                }
            }
        }
    }

    int mismatches() const { return mismatches_; }
    int pairs() const { return pairs_; }

private:
    std::vector<Variant> variants_;
    int mismatches_ = 0;
    int pairs_ = 0;
};

// At load, and when the benchmarks ask for it; the plain one whenever they ask.
TEST(TrigVariant, FusedIsChosenExactlyWhereTheProcessorRunsFma) {
    const bool atLoad = trig_internal::fusedVariantChosen();
    EXPECT_EQ(atLoad, processorRunsFma());
    EXPECT_EQ(trig_internal::chooseFusedVariant(false), atLoad);
    EXPECT_FALSE(trig_internal::fusedVariantChosen());
    EXPECT_FALSE(trig_internal::chooseFusedVariant(true));
    EXPECT_EQ(trig_internal::fusedVariantChosen(), processorRunsFma());
    trig_internal::chooseFusedVariant(atLoad);
}

TEST(TrigVariant, PlainAndFusedGiveTheSameBits) {
#if !ORV_TRIG_HAS_FUSED
    GTEST_SKIP() << "this build has one variant only (a second, fused one is built for 64-bit x86)";
#else
    if (!processorRunsFma()) {
        GTEST_SKIP() << "this processor has no FMA: the fused variant cannot run here, and the library takes "
                        "the plain one";
    }
    Comparison comparison({TRIG_VARIANT(plain), TRIG_VARIANT(fused), chosen});

    // Special values and the edges of the paths: zeros, subnormals, the largest doubles,
    // infinities, NaN, the fast paths' limits, the components' limits of sinCosNear.
    const double specials[] = {0.0,
                               -0.0,
                               0x1p-1074,
                               0x1p-1022,
                               0x1p-400,
                               0x1.8p-401,
                               0x1p-29,
                               0x1p-27,
                               0x1p-26,
                               0x1p-20,
                               1.0,
                               0x1.8p20,
                               0x1.7ffffffffffffp20,
                               0x1p400,
                               1e300,
                               0x1.fffffffffffffp+1023,
                               inf,
                               nan};
    for (const double a : specials) {
        for (const double b : specials) {
            for (const double sy : {1.0, -1.0}) {
                for (const double sx : {1.0, -1.0}) {
                    comparison.compare(sy * a, sx * b, "special values");
                }
            }
        }
    }
    // The hard cases: sin and cos with the pair's y a random angle, atan2 as listed.
    TrigArguments arguments(2029);
    for (const char* function : {"sin", "cos", "atan2"}) {
        for (const HardCase& c : loadHardCases(function)) {
            comparison.compare(std::string(function) == "atan2" ? c.y : arguments.withinPi(), c.x, function);
        }
    }
    // Random: every family of pairs (every binade, the step's sizes, near the axes and the
    // diagonals, huge exponent differences), each with arguments of every kind for sin and cos.
    for (std::uint64_t k = 0; k < 60000 && comparison.mismatches() < 20; ++k) {
        const TrigPair p = arguments.pair(k);
        comparison.compare(p.y, p.x, "atan2's pairs");
        comparison.compare(arguments.anyBinade(), arguments.withinPi(), "every binade, [-pi, pi]");
        comparison.compare(arguments.stepAngle(), arguments.nearHalfPiMultiple(), "step angles, near k pi/2");
    }
    // Where the reduction takes the neighbouring k.
    visitNextToOddQuarterPiMultiples(
        97, [&](double x) { comparison.compare(arguments.stepAngle(), x, "next to j pi/4"); });
    EXPECT_EQ(comparison.mismatches(), 0) << "over " << comparison.pairs() << " pairs";
#endif
}

}  // namespace
