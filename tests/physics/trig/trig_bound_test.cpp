// The trig's error bounds, tested as bounds: each fast path's unrounded result (through
// trig_internals.h) against MPFR's exact value, on every binade, the step's own arguments and
// the hard cases, must lie within the bound its rounding test is given, and the largest error
// measured must come within a small factor of it, so that a bound stated tighter than the
// error it has fails here. The exact path likewise at each of its precisions, and the rounding
// test itself on arguments placed at the edge of what it may decide.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <mpfr.h>

#include "double_double.h"
#include "physics/direction.h"
#include "trig_arguments.h"
#include "trig_hard_cases.h"
#include "trig_internals.h"
#include "trig_tables.h"

namespace {

using trig_internal::ExactPath;
using trig_internal::FastPath;

// The largest error measured must be at least the bound / 2^tightness. A bound is the sum of
// worst cases of separate errors that never all meet in one argument: the fast paths'
// measured largest come within 2^-3 of theirs, the exact paths' within 2^-4 (truncations all
// one way in part), the correction of sinCosNear within 2^-1.5. 2^-5 leaves room for another
// sample of arguments while any bound made 2^8 tighter fails.
constexpr double tightness = 0x1p-5;

// MPFR with its widest exponent range for the measurements (mpfr_reference narrows it to the
// doubles' for rounding, and restores nothing), put back when done.
class WideExponents {
public:
    WideExponents() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
    }
    ~WideExponents() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    WideExponents(const WideExponents&) = delete;
    WideExponents& operator=(const WideExponents&) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

// An MPFR number of the given precision, cleared on scope exit.
class Real {
public:
    explicit Real(mpfr_prec_t bits) { mpfr_init2(v, bits); }
    ~Real() { mpfr_clear(v); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    mpfr_t v;
};

constexpr mpfr_prec_t fastBits = 400;

enum class Function { sin, cos, atan2 };

const char* nameOf(Function f) {
    return f == Function::sin ? "sin" : f == Function::cos ? "cos" : "atan2";
}

// f(y, x) exactly enough: to `bits` bits.
void exact(Real& out, Function f, double y, double x) {
    Real my(53), mx(53);
    mpfr_set_d(my.v, y, MPFR_RNDN);
    mpfr_set_d(mx.v, x, MPFR_RNDN);
    if (f == Function::sin) {
        mpfr_sin(out.v, mx.v, MPFR_RNDN);
    } else if (f == Function::cos) {
        mpfr_cos(out.v, mx.v, MPFR_RNDN);
    } else {
        mpfr_atan2(out.v, my.v, mx.v, MPFR_RNDN);
    }
}

// |hi + lo - exact| / bound.
double errorOverBound(double hi, double lo, const Real& exactValue, double bound) {
    Real d(fastBits);
    mpfr_set_d(d.v, hi, MPFR_RNDN);
    mpfr_add_d(d.v, d.v, lo, MPFR_RNDN);
    mpfr_sub(d.v, d.v, exactValue.v, MPFR_RNDN);
    mpfr_abs(d.v, d.v, MPFR_RNDN);
    mpfr_div_d(d.v, d.v, bound, MPFR_RNDN);
    return mpfr_get_d(d.v, MPFR_RNDU);
}

// The largest error over bound seen, and where.
struct Worst {
    double ratio = 0.0;
    double y = 0.0;
    double x = 0.0;
    long samples = 0;
    int failures = 0;

    void note(double r, double atY, double atX) {
        ++samples;
        if (r > ratio) {
            ratio = r;
            y = atY;
            x = atX;
        }
    }
    std::string describe(const char* what) const {
        char text[200];
        std::snprintf(text, sizeof text, "%s: largest error 2^%.2f of the bound at (%a, %a), %ld samples",
                      what, std::log2(ratio), y, x, samples);
        return text;
    }
};

// The rounding test's preconditions on what a fast path gives it.
void expectRoundingTestInput(const FastPath& p, const char* function, double y, double x, Worst& worst) {
    const double hi = std::fabs(p.hi);
    const bool lowSmall = std::fabs(p.lo) <= double_double::roundingTestLowLimit * hi;
    const bool boundLarge = p.bound >= double_double::roundingTestBoundFloor * hi;
    if ((!lowSmall || !boundLarge) && ++worst.failures <= 10) {
        ADD_FAILURE() << function << "(" << std::hexfloat << y << ", " << x << "): hi " << p.hi << ", lo "
                      << p.lo << ", bound " << p.bound << " outside what the rounding test needs";
    }
}

void checkFast(Function f, double y, double x, Worst& worst) {
    const FastPath p = f == Function::sin   ? trig_internal::sinFastPath(x)
                       : f == Function::cos ? trig_internal::cosFastPath(x)
                                            : trig_internal::atan2FastPath(y, x);
    if (!p.taken) {
        return;
    }
    Real e(fastBits);
    exact(e, f, y, x);
    const double r = errorOverBound(p.hi, p.lo, e, p.bound);
    worst.note(r, y, x);
    if (r > 1.0 && ++worst.failures <= 10) {
        ADD_FAILURE() << nameOf(f) << "(" << std::hexfloat << y << ", " << x << "): the fast path is off by "
                      << std::defaultfloat << r << " times its bound";
    }
    expectRoundingTestInput(p, nameOf(f), y, x, worst);
}

double withMantissa(double unit, int exponent) {
    return std::ldexp(unit, exponent);  // unit in [1, 2)
}

// The first k of the reduction of sin and cos, the integer nearest the product |x| 2/pi in
// double (the shift to 1.5 * 2^52 rounds as nearbyint does), and by how much its |r| =
// ||x| - k pi/2| exceeds pi/4, by MPFR.
struct FirstReduction {
    double k;
    double beyond;
};

FirstReduction firstReduction(double x) {
    const double k = std::nearbyint(std::fabs(x) * trig_tables::twoOverPi);
    Real r(fastBits), pi(fastBits);
    mpfr_const_pi(pi.v, MPFR_RNDN);
    mpfr_mul_d(r.v, pi.v, k / 2, MPFR_RNDN);
    mpfr_d_sub(r.v, std::fabs(x), r.v, MPFR_RNDN);
    mpfr_abs(r.v, r.v, MPFR_RNDN);
    mpfr_div_2ui(pi.v, pi.v, 2, MPFR_RNDN);
    mpfr_sub(r.v, r.v, pi.v, MPFR_RNDN);
    return {k, mpfr_get_d(r.v, MPFR_RNDU)};
}

// Doubles next to odd multiples of pi/4 (every 29th) whose first k is the farther integer and
// leaves |r| more than 2^-40 beyond pi/4, of both signs: where the reduction must take the
// neighbouring k.
std::vector<double> fartherKArguments() {
    const WideExponents wide;
    std::vector<double> xs;
    visitNextToOddQuarterPiMultiples(29, [&](double x) {
        if (firstReduction(x).beyond > 0x1p-40) {
            xs.push_back(xs.size() % 2 == 0 ? x : -x);
        }
    });
    return xs;
}

// Every binade of the fast path's domain, the step's angles and the interval [-pi, pi], next to
// multiples of pi/2, where the reduction takes the neighbouring k (a sample), and the hard
// cases.
std::vector<double> sinCosArguments() {
    TrigArguments arguments(66);
    std::vector<double> xs;
    for (int exponent = -27; exponent <= 20; ++exponent) {
        for (int i = 0; i < 400; ++i) {
            const double unit = 1.0 + std::fabs(arguments.withinPi()) / 3.2;
            xs.push_back(withMantissa(unit, exponent) * (i % 2 == 0 ? 1 : -1));
        }
    }
    for (int i = 0; i < 6000; ++i) {
        xs.push_back(arguments.stepAngle());
        xs.push_back(arguments.withinPi());
        xs.push_back(arguments.nearHalfPiMultiple());
    }
    const std::vector<double> farther = fartherKArguments();
    for (std::size_t i = 0; i < farther.size(); i += 2) {
        xs.push_back(farther[i]);
    }
    for (const char* function : {"sin", "cos"}) {
        for (const HardCase& c : loadHardCases(function)) {
            xs.push_back(c.x);
        }
    }
    return xs;
}

TEST(TrigBounds, SinAndCosFastPathsStayWithinTheirBound) {
    const WideExponents wide;
    Worst sine, cosine;
    for (const double x : sinCosArguments()) {
        checkFast(Function::sin, 0.0, x, sine);
        checkFast(Function::cos, 0.0, x, cosine);
    }
    std::printf("%s\n%s\n", sine.describe("sin").c_str(), cosine.describe("cos").c_str());
    EXPECT_EQ(sine.failures + cosine.failures, 0);
    EXPECT_GE(sine.ratio, tightness) << sine.describe("sin");
    EXPECT_GE(cosine.ratio, tightness) << cosine.describe("cos");
}

TEST(TrigBounds, Atan2FastPathStaysWithinItsBound) {
    const WideExponents wide;
    TrigArguments arguments(67);
    Worst worst;
    // Every binade of the ratio up to the fast path's exponent gap, both orders and all signs.
    for (int gap = 0; gap <= 905; gap += gap < 64 ? 1 : 7) {
        for (int i = 0; i < 24; ++i) {
            const double a = 1.0 + std::fabs(arguments.withinPi()) / 3.2;
            const double b = std::ldexp(1.0 + std::fabs(arguments.withinPi()) / 3.2, gap);
            const double scale = std::ldexp(1.0, static_cast<int>(i * 83 % 1900) - 950);
            const double sy = i % 4 < 2 ? 1.0 : -1.0;
            const double sx = i % 2 == 0 ? 1.0 : -1.0;
            checkFast(Function::atan2, sy * a * scale, sx * b * scale, worst);
            checkFast(Function::atan2, sy * b * scale, sx * a * scale, worst);
        }
    }
    for (int i = 0; i < 12000; ++i) {
        const TrigPair p = arguments.pair(i);
        checkFast(Function::atan2, p.y, p.x, worst);
        checkFast(Function::atan2, arguments.withinPi() * 100.0, arguments.withinPi() * 100.0, worst);
    }
    for (const HardCase& c : loadHardCases("atan2")) {
        checkFast(Function::atan2, c.y, c.x, worst);
    }
    std::printf("%s\n", worst.describe("atan2").c_str());
    EXPECT_EQ(worst.failures, 0);
    EXPECT_GE(worst.ratio, tightness) << worst.describe("atan2");
}

// sinCosNear: cos x and sin x within the bound the rounding test is given; the correction alone
// (the error beyond what the arc tangent's own error |hi + lo - theta| accounts for) within
// nearCorrectionBound; the direction's cosine and sine within nearDirectionBound.
TEST(TrigBounds, SinCosNearStaysWithinItsBounds) {
    const WideExponents wide;
    TrigArguments arguments(68);
    Worst total, correction, direction;
    const auto check = [&](double dy, double dx, double x) {
        const trig::Atan2WithError angle = trig::atan2WithError(dy, dx);
        const trig_internal::NearPath p = trig_internal::sinCosNearPath(x, dx, dy, angle);
        if (!p.taken) {
            return;
        }
        Real theta(fastBits), angleError(fastBits), hypot(fastBits), c(fastBits), s(fastBits);
        exact(theta, Function::atan2, dy, dx);
        mpfr_set_d(angleError.v, angle.hi, MPFR_RNDN);
        mpfr_add_d(angleError.v, angleError.v, angle.lo, MPFR_RNDN);
        mpfr_sub(angleError.v, angleError.v, theta.v, MPFR_RNDN);
        mpfr_abs(angleError.v, angleError.v, MPFR_RNDN);
        const double beta = mpfr_get_d(angleError.v, MPFR_RNDU);
        // dx / |d| and dy / |d|.
        Real mdx(53), mdy(53);
        mpfr_set_d(mdx.v, dx, MPFR_RNDN);
        mpfr_set_d(mdy.v, dy, MPFR_RNDN);
        mpfr_hypot(hypot.v, mdx.v, mdy.v, MPFR_RNDN);
        mpfr_div(c.v, mdx.v, hypot.v, MPFR_RNDN);
        mpfr_div(s.v, mdy.v, hypot.v, MPFR_RNDN);
        direction.note(errorOverBound(p.directionCosineHi, p.directionCosineLo, c,
                                      trig_internal::nearDirectionBound * std::fabs(p.directionCosineHi)),
                       dy, dx);
        direction.note(errorOverBound(p.directionSineHi, p.directionSineLo, s,
                                      trig_internal::nearDirectionBound * std::fabs(p.directionSineHi)),
                       dy, dx);
        for (const bool cosine : {true, false}) {
            const FastPath& part = cosine ? p.cosine : p.sine;
            Real e(fastBits);
            exact(e, cosine ? Function::cos : Function::sin, 0.0, x);
            total.note(errorOverBound(part.hi, part.lo, e, part.bound), dy, x);
            const double r = errorOverBound(part.hi, part.lo, e, 1.0);
            correction.note(std::fmax(0.0, r - beta) / trig_internal::nearCorrectionBound, dy, x);
            expectRoundingTestInput(part, cosine ? "sinCosNear.cosine" : "sinCosNear.sine", dy, x, total);
        }
    };
    const auto around = [&](double dy, double dx) {
        const double start = throughDegrees(trig::atan2(dy, dx));
        // The turn up to its largest, 2^-45, where the dropped terms of cos delta matter most.
        for (const double turn : {0.0, 0x1p-52, -0x1p-50, 0x1p-47, -0x1.fp-46, 0x1.ffp-46, -0x1.ffp-46}) {
            check(dy, dx, start + turn * std::fabs(start));
        }
    };
    for (int i = 0; i < 4000; ++i) {
        const TrigPair p = arguments.pair(i);
        around(p.y, p.x);
        around(arguments.withinPi() * 100.0, arguments.withinPi() * 100.0);
    }
    for (const double small : {0x1p-20, 0x1.8p-20, 0x1p-19, 0x1p-29, 0x1.1p-29}) {
        around(small, 1.0);
        around(1.0, small);
        around(-small, -1.0);
    }
    std::printf("%s\n%s\n%s\n", total.describe("sinCosNear").c_str(),
                correction.describe("sinCosNear's correction").c_str(),
                direction.describe("sinCosNear's direction").c_str());
    EXPECT_EQ(total.failures, 0);
    EXPECT_LE(total.ratio, 1.0) << total.describe("sinCosNear");
    EXPECT_LE(correction.ratio, 1.0) << correction.describe("sinCosNear's correction");
    EXPECT_LE(direction.ratio, 1.0) << direction.describe("sinCosNear's direction");
    EXPECT_GE(correction.ratio, tightness) << correction.describe("sinCosNear's correction");
    EXPECT_GE(direction.ratio, tightness) << direction.describe("sinCosNear's direction");
}

// The reduction's premises, against MPFR: the first k, nearest the product |x| 2/pi in double,
// leaves |r| <= pi/4 + sinCosFirstReductionExcess; the neighbouring k is taken exactly where
// that r lay beyond sinCosReducedReach (2^-40 beyond pi/4 rounded, which is 2^-54.2 below pi/4);
// and afterwards |rh| is within the reach, the table's domain, and r = |x| - k pi/2 for the k
// of the quadrant. On every binade, next to multiples of pi/2, and next to odd multiples of pi/4
// where the first k is the farther integer, whose excess comes within 2^-5 of the stated one.
TEST(TrigBounds, SinAndCosReductionStaysWithinItsReach) {
    const WideExponents wide;
    Worst excess;
    int stepped = 0;
    std::vector<double> xs = sinCosArguments();
    const std::vector<double> farther = fartherKArguments();
    xs.insert(xs.end(), farther.begin(), farther.end());
    for (const double x : xs) {
        const trig_internal::SinCosReduction r = trig_internal::sinCosReduction(x);
        if (!r.taken) {
            continue;
        }
        const FirstReduction first = firstReduction(x);
        excess.note(std::fmax(0.0, first.beyond) / trig_internal::sinCosFirstReductionExcess, 0.0, x);
        // The k taken, from the reduced argument, and r exactly.
        Real halfPi(fastBits), exactR(fastBits), k(fastBits);
        mpfr_const_pi(halfPi.v, MPFR_RNDN);
        mpfr_div_2ui(halfPi.v, halfPi.v, 1, MPFR_RNDN);
        mpfr_set_d(k.v, std::fabs(x), MPFR_RNDN);
        mpfr_sub_d(k.v, k.v, r.hi, MPFR_RNDN);
        mpfr_div(k.v, k.v, halfPi.v, MPFR_RNDN);
        mpfr_round(k.v, k.v);
        mpfr_mul(exactR.v, k.v, halfPi.v, MPFR_RNDN);
        mpfr_d_sub(exactR.v, std::fabs(x), exactR.v, MPFR_RNDN);
        const double kTaken = mpfr_get_d(k.v, MPFR_RNDN);
        const double exact = mpfr_get_d(exactR.v, MPFR_RNDN);
        const bool mustStep = first.beyond > 0x1p-40;
        const bool mayStep = first.beyond > 0x1p-40 - 0x1p-52;  // rh and r differ a little
        stepped += r.stepped;
        // r itself only loosely: its error is the fast path's, measured above.
        const bool wrong = first.beyond > trig_internal::sinCosFirstReductionExcess ||
                           (mustStep && !r.stepped) || (r.stepped && !mayStep) ||
                           std::fabs(kTaken - first.k) != (r.stepped ? 1.0 : 0.0) ||
                           static_cast<int>(std::fmod(kTaken, 4.0)) != r.quadrant ||
                           std::fabs(r.hi) > trig_internal::sinCosReducedReach ||
                           std::fabs(r.hi + r.lo - exact) > 0x1p-60 * std::fabs(exact);
        if (wrong && ++excess.failures <= 10) {
            ADD_FAILURE() << std::hexfloat << "reduction of " << x << ": r " << r.hi << " + " << r.lo
                          << ", exactly " << exact << ", quadrant " << r.quadrant << ", k " << kTaken
                          << (r.stepped ? " (stepped)" : "") << "; the first k " << first.k
                          << " leaves pi/4 + " << first.beyond;
        }
    }
    std::printf("%s, %d stepped\n", excess.describe("sin and cos reduction's first k").c_str(), stepped);
    EXPECT_EQ(excess.failures, 0);
    EXPECT_GE(farther.size(), 10000u);
    EXPECT_GE(excess.ratio, tightness) << excess.describe("sin and cos reduction's first k");
}

// The fast path of sin and cos reduces |x| < 1.5 * 2^20 to r = |x| - k pi/2, and no double there
// lies nearer than 2^-61 to a multiple of pi/2: in each binade [2^e, 2^(e+1)), x = m 2^(e-52)
// with m < 2^53, and |m beta - k| for beta = 2^(e-52) 2/pi is at least that of the last
// continued-fraction convergent of beta with denominator below 2^53 (convergents are the best
// approximations). So |result| >= 2^-61.5, its relative bound is at least 2^-127.5, and the
// absolute term (the reduction's 2^-133 and more) is below 2^-4 of it: it cannot change a
// result, whatever its value.
TEST(TrigBounds, SinAndCosAbsoluteTermIsDominatedByTheRelativeOne) {
    const WideExponents wide;
    constexpr mpfr_prec_t precise = 3000;
    double smallest = 1.0;
    for (int e = -1; e <= 20; ++e) {
        Real beta(precise), rest(precise), a(precise), t(precise), nearest(precise);
        mpfr_const_pi(beta.v, MPFR_RNDN);
        mpfr_ui_div(beta.v, 2, beta.v, MPFR_RNDN);
        mpfr_mul_2si(beta.v, beta.v, e - 52, MPFR_RNDN);
        mpfr_set(rest.v, beta.v, MPFR_RNDN);
        // Denominators of the convergents, below 2^53 exact in doubles.
        double k1 = 0, k2 = 1, last = 1;
        for (int i = 0; i < 200; ++i) {
            mpfr_floor(a.v, rest.v);
            const double ai = mpfr_get_d(a.v, MPFR_RNDN);
            const double k = ai * k1 + k2;
            if (!(k < 0x1p53)) {
                break;
            }
            last = k;
            k2 = k1;
            k1 = k;
            mpfr_sub(rest.v, rest.v, a.v, MPFR_RNDN);
            mpfr_ui_div(rest.v, 1, rest.v, MPFR_RNDN);
        }
        mpfr_mul_d(t.v, beta.v, last, MPFR_RNDN);
        mpfr_round(nearest.v, t.v);
        mpfr_sub(t.v, t.v, nearest.v, MPFR_RNDN);
        mpfr_abs(t.v, t.v, MPFR_RNDN);
        mpfr_const_pi(nearest.v, MPFR_RNDN);
        mpfr_mul(t.v, t.v, nearest.v, MPFR_RNDN);
        mpfr_div_2ui(t.v, t.v, 1, MPFR_RNDN);
        smallest = std::fmin(smallest, mpfr_get_d(t.v, MPFR_RNDD));
    }
    std::printf("no double below 1.5 * 2^20 lies nearer than 2^%.2f to a multiple of pi/2\n",
                std::log2(smallest));
    EXPECT_GE(smallest, 0x1p-61);
    // sin |r| >= |r| (1 - r^2/6) and cos |r| >= cos(pi/4 + 2^-40): the result is at least
    // smallest / 2.
    EXPECT_LE(trig_internal::sinCosAbsoluteBound,
              0x1p-4 * trig_internal::sinCosRelativeBound * (smallest / 2));
}

// The exact path's value at one precision against MPFR, in units of its last place.
double exactErrorUlps(const ExactPath& p, Function f, double y, double x) {
    const mpfr_prec_t bits = 32 * p.words + 128;
    Real value(bits), e(bits);
    mpfr_set_ui(value.v, 0, MPFR_RNDN);
    for (int i = 0; i < p.words; ++i) {
        Real word(64);
        mpfr_set_ui(word.v, p.value.w[i], MPFR_RNDN);
        mpfr_mul_2si(word.v, word.v, p.scale - 32 * i, MPFR_RNDN);
        mpfr_add(value.v, value.v, word.v, MPFR_RNDN);  // exact at this precision
    }
    exact(e, f, y, x);
    mpfr_abs(e.v, e.v, MPFR_RNDN);
    mpfr_sub(value.v, value.v, e.v, MPFR_RNDN);
    mpfr_abs(value.v, value.v, MPFR_RNDN);
    mpfr_mul_2si(value.v, value.v, 32 * (p.words - 1) - p.scale, MPFR_RNDN);
    return mpfr_get_d(value.v, MPFR_RNDU);
}

void checkExact(Function f, double y, double x, Worst& worst) {
    for (const int words : trig_internal::exactPathWords) {
        const ExactPath p = f == Function::sin   ? trig_internal::sinExactPath(x, words)
                            : f == Function::cos ? trig_internal::cosExactPath(x, words)
                                                 : trig_internal::atan2ExactPath(y, x, words);
        const double ulps = exactErrorUlps(p, f, y, x);
        worst.note(ulps / p.errorUlps, y, x);
        if ((ulps > p.errorUlps || p.errorUlps > trig_internal::exactPathUlps) && ++worst.failures <= 10) {
            ADD_FAILURE() << nameOf(f) << "(" << std::hexfloat << y << ", " << x << ") at " << std::dec
                          << words << " words: off by " << ulps << " ulps, stated " << p.errorUlps << " ("
                          << p.terms << " terms), margin " << trig_internal::exactPathUlps;
        }
    }
}

TEST(TrigBounds, ExactPathsStayWithinTheirBoundAtEveryPrecision) {
    const WideExponents wide;
    TrigArguments arguments(69);
    Worst sine, cosine, arcTangent;
    std::vector<double> xs;
    for (int exponent = -27; exponent <= 1023; exponent += 23) {
        xs.push_back(withMantissa(1.0 + std::fabs(arguments.withinPi()) / 3.2, exponent));
    }
    for (int i = 0; i < 16; ++i) {
        xs.push_back(arguments.withinPi());
        xs.push_back(arguments.nearHalfPiMultiple());
    }
    xs.push_back(0x1.6ac5b262ca1ffp+849);  // the double nearest a multiple of pi/2
    xs.push_back(0x1.fffffffffffffp+1023);
    for (const char* function : {"sin", "cos"}) {
        const std::vector<HardCase> cases = loadHardCases(function);
        for (std::size_t i = 0; i < cases.size(); i += 8) {
            xs.push_back(cases[i].x);
        }
    }
    for (const double x : xs) {
        checkExact(Function::sin, 0.0, x, sine);
        checkExact(Function::cos, 0.0, x, cosine);
    }
    for (int i = 0; i < 48; ++i) {
        const TrigPair p = arguments.pair(i);
        checkExact(Function::atan2, p.y, p.x, arcTangent);
    }
    // Near the axes and the diagonal, in every quadrant, and a huge exponent difference.
    for (const double sy : {1.0, -1.0}) {
        for (const double sx : {1.0, -1.0}) {
            checkExact(Function::atan2, sy * 0.3, sx * 1.0, arcTangent);
            checkExact(Function::atan2, sy * 1.0, sx * 0.3, arcTangent);
            checkExact(Function::atan2, sy * 0.999, sx * 1.0, arcTangent);
            checkExact(Function::atan2, sy * 0x1p-1000, sx * 0x1p1000, arcTangent);
        }
    }
    const std::vector<HardCase> cases = loadHardCases("atan2");
    for (std::size_t i = 0; i < cases.size(); i += 8) {
        checkExact(Function::atan2, cases[i].y, cases[i].x, arcTangent);
    }
    std::printf("%s\n%s\n%s\n", sine.describe("sin exact").c_str(), cosine.describe("cos exact").c_str(),
                arcTangent.describe("atan2 exact").c_str());
    EXPECT_EQ(sine.failures + cosine.failures + arcTangent.failures, 0);
    EXPECT_GE(sine.ratio, tightness) << sine.describe("sin exact");
    EXPECT_GE(cosine.ratio, tightness) << cosine.describe("cos exact");
    EXPECT_GE(arcTangent.ratio, tightness) << arcTangent.describe("atan2 exact");
}

// The rounding test on pairs placed so that one end of hi + lo +/- bound lies just beyond a
// midpoint between doubles, with lo as large as it may be, where the rounding of lo +/- bound
// matters most: wherever it answers yes, MPFR must find both ends rounding alike.
TEST(TrigBounds, RoundingTestIsSoundAtItsEdges) {
    const WideExponents wide;
    TrigArguments arguments(70);
    int unsound = 0, decided = 0, cases = 0;
    for (int i = 0; i < 200000; ++i) {
        const double hi = std::ldexp(1.0 + std::fabs(arguments.withinPi()) / 3.2, (i % 40) - 20);
        const double ulp = std::ldexp(hi, -52) / (hi / std::ldexp(1.0, std::ilogb(hi)));
        const double bound =
            hi * double_double::roundingTestBoundFloor * (1.0 + std::fabs(arguments.withinPi()) * 0.1);
        // lo + bound (or lo - bound) just past the midpoint above (below) hi + k ulps, with
        // |lo| near the largest the test allows.
        const double k = std::floor(std::fabs(arguments.withinPi()) / 3.2 * 0.99 *
                                    (double_double::roundingTestLowLimit * hi / ulp));
        const double past = bound * std::fabs(arguments.withinPi()) / 3.2 * 0.5;
        const bool upper = i % 2 == 0;
        const double sign = (i / 2) % 2 == 0 ? 1.0 : -1.0;
        const double midpoint = sign * (k + 0.5) * ulp;
        const double lo = upper ? midpoint - bound + past : midpoint + bound - past;
        ++cases;
        if (!double_double::roundsUnambiguously(hi, lo, bound)) {
            continue;
        }
        ++decided;
        Real low(fastBits), high(fastBits), roundedLow(53), roundedHigh(53);
        mpfr_set_d(low.v, hi, MPFR_RNDN);
        mpfr_add_d(low.v, low.v, lo, MPFR_RNDN);
        mpfr_set(high.v, low.v, MPFR_RNDN);
        mpfr_sub_d(low.v, low.v, bound, MPFR_RNDN);
        mpfr_add_d(high.v, high.v, bound, MPFR_RNDN);
        mpfr_set(roundedLow.v, low.v, MPFR_RNDN);
        mpfr_set(roundedHigh.v, high.v, MPFR_RNDN);
        if (!mpfr_equal_p(roundedLow.v, roundedHigh.v) && ++unsound <= 10) {
            ADD_FAILURE() << std::hexfloat << "roundsUnambiguously(" << hi << ", " << lo << ", " << bound
                          << ") said yes, but the ends round apart";
        }
    }
    std::printf("rounding test: %d of %d edge cases decided\n", decided, cases);
    EXPECT_EQ(unsound, 0);
}

}  // namespace
