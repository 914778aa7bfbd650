// Correctly rounded atan2, built like cos and sin: a fast path with a proved error bound and
// a rounding test, and an exact path in multiword fixed point with growing precision
// (Ziv's strategy) for the rare pairs the test cannot decide and for exponent differences
// above 900, except that an angle not turned (x > 0, |y| < |x|) of such a difference is a
// tiny quotient, decided by an argument of its own (atanOfTinyQuotient).
//
// With A the smaller and B the larger of |y| and |x|, the angle is phi = atan(A/B) in
// [0, pi/4], turned into its quadrant as phi, pi/2 - phi, pi/2 + phi or pi - phi; none of
// these cancels, so an error relative to phi is one relative to the result.
//
// Fast path. A and B in [2^-100, 2^100) are taken as they are; others are scaled by the same
// power of two (exact: only their ratio matters) so that 1 <= B < 2 and A >= 2^-901. Either
// way every intermediate below stays in the normal range. With c = j/128 the table point
// nearest A/B,
//   atan(A/B) = atan c + atan u,  u = (A - cB) / (B + cA),  |u| <= 2^-8.
// c has 8 bits, so c times each Veltkamp half of A or B is exact; the numerator and
// denominator are double-doubles (error below 2^-80 c B and 2^-104 relative) and u their
// double-double quotient (2^-100). atan u - u is the odd series to u^9 (truncation below
// 2^-88 u), evaluated in double at uh with the first-order term in ul; it is below 2^-17.6 of
// phi (j = 1 is the worst case), so its roundings cost below 2^-68.6 of phi. The final
// sums add 2^-70. Total below 2^-67.5 relative; the rounding test uses 2^-66.
#include "../exact_arithmetic.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "double_double.h"
#include "multiword.h"
#include "trig.h"
#include "trig_internals.h"
#include "trig_tables.h"
#include "trig_variant.h"

namespace {

using double_double::Pair;
using multiword::Fixed;

// 2^-66 of the result, taken from the high part (trig_internals.h, where the tests read it).
constexpr double relativeBound = trig_internal::atan2RelativeBound;
constexpr int fastPathExponentGap = 900;

std::uint64_t bitsOf(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

double copySign(double magnitude, double sign) {
    return (bitsOf(sign) >> 63) != 0 ? -magnitude : magnitude;
}

// A finite nonzero |v| as mantissa 2^exponent with 2^52 <= mantissa < 2^53.
struct Decomposed {
    std::uint64_t mantissa;
    int exponent;
};

Decomposed decompose(double v) {
    const std::uint64_t bits = bitsOf(v) & ~(std::uint64_t(1) << 63);
    const int biased = static_cast<int>(bits >> 52);
    std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
    int exponent = biased - 1075;
    if (biased == 0) {  // subnormal
        exponent = -1074;
        while (mantissa < (std::uint64_t(1) << 52)) {
            mantissa <<= 1;
            --exponent;
        }
    } else {
        mantissa |= std::uint64_t(1) << 52;
    }
    return {mantissa, exponent};
}

// v * 2^k, exact for a result in the normal range and for v a whole number at most 2^53 with
// k >= -1074 (every step then stays a double).
double scaleByPowerOfTwo(double v, int k) {
    while (k > 1000 || k < -1000) {
        const int step = k > 0 ? 1000 : -1000;
        const std::uint64_t bits = std::uint64_t(step + 1023) << 52;
        double factor;
        std::memcpy(&factor, &bits, sizeof factor);
        v *= factor;
        k -= step;
    }
    const std::uint64_t bits = std::uint64_t(k + 1023) << 52;
    double factor;
    std::memcpy(&factor, &bits, sizeof factor);
    return v * factor;
}

// The quadrant's turn of phi: result = base + sign * phi with base 0, pi/2 or pi.
enum class Turn { none, halfPiMinus, halfPiPlus, piMinus };

Turn turnFor(bool swapped, bool xNegative) {
    if (!xNegative) {
        return swapped ? Turn::halfPiMinus : Turn::none;
    }
    return swapped ? Turn::halfPiPlus : Turn::piMinus;
}

// ---- Fast path: atan(a/b) for a <= b, both either in [2^-100, 2^100) or scaled so that
// 1 <= b < 2 and a >= 2^-901.

ORV_FORCE_INLINE Pair atanOfRatio(double a, double b) {
    using double_double::fastTwoSum;
    using double_double::split;
    using double_double::twoProduct;
    using double_double::twoSum;
    // The nearest table point by the shift of 1.5 * 2^52, which leaves the rounded integer in
    // the low bits.
    const double shifted = (a / b) * trig_tables::atanSteps + 0x1.8p52;
    const int j = static_cast<int>(bitsOf(shifted) & 0xff);
    Pair numerator{a, 0.0};
    Pair denominator{b, 0.0};
    if (j != 0) {
        const double c = (shifted - 0x1.8p52) * (1.0 / trig_tables::atanSteps);
        const Pair bs = split(b);
        const Pair as = split(a);
        const Pair n1 = twoSum(a, -(c * bs.hi));
        numerator = twoSum(n1.hi, n1.lo - c * bs.lo);
        const Pair d1 = twoSum(b, c * as.hi);
        denominator = fastTwoSum(d1.hi, d1.lo + c * as.lo);
    }
    // The quotient's low part through the reciprocal, which is taken beside the high part.
    const double reciprocal = 1.0 / denominator.hi;
    const double uh = numerator.hi / denominator.hi;
    const Pair p = twoProduct(uh, denominator.hi);
    const double ul = ((((numerator.hi - p.hi) - p.lo) + numerator.lo) - uh * denominator.lo) * reciprocal;
    const double u2 = uh * uh;
    const double series =
        (uh * u2) * (-0x1.5555555555555p-2 +
                     u2 * (0x1.999999999999ap-3 + u2 * (-0x1.2492492492492p-3 + u2 * 0x1.c71c71c71c71cp-4))) -
        u2 * ul;
    const trig_tables::DoubleDouble& point = trig_tables::atanPoints[j];
    const Pair s = twoSum(point.hi, uh);
    // Not normalised: the low part is below 2^-16 of the high part, enough for the turn and
    // the rounding test.
    return {s.hi, ((point.lo + ul) + s.lo) + series};
}

// The angle in its quadrant, as a pair whose low part stays below 2^-15 of its high part.
ORV_FORCE_INLINE Pair turned(Pair phi, Turn turn) {
    if (turn == Turn::none) {
        return phi;
    }
    const trig_tables::DoubleDouble& base = turn == Turn::piMinus ? trig_tables::pi : trig_tables::halfPi;
    const double sign = turn == Turn::halfPiPlus ? 1.0 : -1.0;
    const Pair s = double_double::twoSum(base.hi, sign * phi.hi);
    return {s.hi, s.lo + (base.lo + sign * phi.lo)};
}

// ---- Tiny quotients

// atan t for t = A/B, 0 < A < B finite with exponents more than 900 apart, rounded to nearest.
// Refinement cannot be relied on here: t can be the midpoint between two subnormals
// (3 * 2^-1074 / 2), and atan t then lies below it by less than t^3/3, which the exact path's
// last precision (its margin is 2^-2096 of t) resolves only for exponents up to about 1047
// apart. The argument instead:
// - t < 2^-899, so 0 < t - atan t < t^3/3 < 2^-1799 t.
// - Let a midpoint mu lie in [atan t, t]; then t/2 < mu <= t and t - mu < 2^-1799 t. Write
//   A = a 2^i, B = b 2^j with 2^52 <= a, b < 2^53 (so 2^(i - j) > t/2), and mu = m 2^s with m
//   odd and below 2^54 (the doubles next to mu are mu +/- 2^s, and 2^s > 2^-54 mu > 2^-55 t).
//   A - mu B = a 2^i - m b 2^(s + j) is a whole multiple of 2^min(i, s + j); if it is not 0,
//   |t - mu| = |A - mu B| / B > 2^(min(i - j, s) - 53) > 2^-108 t, a contradiction.
// - So if t is not a midpoint, none lies between atan t and t, and atan t rounds as t does.
// - If t is a midpoint, atan t lies below it by less than 2^-1799 t, and the double below it
//   is 2^-55 t or more away: atan t rounds to that double, toward zero.
// Only subnormal midpoints can be met exactly: a normal one has m of 54 bits, and m b = a 2^k
// would give a an odd part of 54 bits. The exact path decides every pair not at a midpoint at
// its first precision (2^-108 t is far beyond its margin) and a midpoint where its last
// resolves t^3/3, each as the same correctly rounded value as here. The rounding is done in
// whole numbers: Q = floor(t / 2^(last - 1)), by long division, holds the result's bits and
// the one below.
double atanOfTinyQuotient(double small, double large) {
    const Decomposed a = decompose(small);
    const Decomposed b = decompose(large);
    const int exponent = a.exponent - b.exponent;  // t = (a / b) 2^exponent, a / b in (1/2, 2)
    const int lead = a.mantissa < b.mantissa ? exponent - 1 : exponent;  // 2^lead <= t < 2^(lead + 1)
    const int last = lead - 52 > -1074 ? lead - 52 : -1074;              // the weight of the last bit kept
    const int bits = exponent - last + 1;                                // Q = floor(a 2^bits / b)
    if (bits < 0) {
        return 0.0;  // t < 2^-1075, half the smallest subnormal
    }
    std::uint64_t q = a.mantissa / b.mantissa;
    std::uint64_t remainder = a.mantissa % b.mantissa;
    for (int k = 0; k < bits; ++k) {
        remainder <<= 1;
        q <<= 1;
        if (remainder >= b.mantissa) {
            remainder -= b.mantissa;
            q |= 1;
        }
    }
    // Above the midpoint up; at it exactly, toward zero.
    const std::uint64_t kept = (q >> 1) + ((q & 1) != 0 && remainder != 0 ? 1 : 0);
    return scaleByPowerOfTwo(static_cast<double>(kept), last);
}

// ---- Exact path

// atan(t) for t = q 2^scale, q in the first n words, 0 <= t < 1/2, by its Taylor series in
// w = t^2: out = q * sum of (-w)^k / (2k + 1), to be read with the same scale. Each power
// and each division truncates once, and the powers shrink, so the sum is below 2 ulps a term
// off, and the product below twice that plus one. Returns the number of terms summed.
std::uint32_t atanSeries(Fixed& out, const Fixed& q, int scale, int n) {
    Fixed w, power, next, term, sum;
    multiword::multiply(w, q, q, n);
    if (-2 * scale >= 32 * n) {
        multiword::setZero(w, n);
    } else {
        multiword::shiftRight(w, -2 * scale, n);
    }
    multiword::setInteger(sum, 1, n);
    multiword::setInteger(power, 1, n);
    std::uint32_t k = 1;
    for (;; ++k) {
        multiword::multiply(next, power, w, n);
        if (multiword::isZero(next, n)) {
            break;
        }
        power = next;
        term = power;
        multiword::divide(term, 2 * k + 1, n);
        if (k % 2 == 1) {
            multiword::subtract(sum, term, n);
        } else {
            multiword::add(sum, term, n);
        }
    }
    multiword::multiply(out, q, sum, n);
    return k;
}

// The error of the exact path, in ulps: the quotient, pi and the turn a few, the series below
// 2 a term; with at most about a thousand terms (t below 1/2 gains 2 bits a term) this stays
// within the margin exactPathUlps (2^16) that decides the rounding (trig_internals.h).
constexpr std::uint32_t exactPathUlps = trig_internal::exactPathUlps;

// |atan2(y, x)| at n words, for |y| and |x| finite and nonzero, with whether the margin
// decides its rounding.
trig_internal::ExactPath exactAtPrecision(double ay, double ax, bool xNegative, int n) {
    const bool swapped = ay > ax;
    const Decomposed a = decompose(swapped ? ax : ay);
    const Decomposed b = decompose(swapped ? ay : ax);
    const int gap = b.exponent - a.exponent;  // >= 0 since a <= b
    const Turn turn = turnFor(swapped, xNegative);
    // From A/B of 3/8 on, atan(A/B) = pi/4 - atan((B - A)/(B + A)), whose ratio is then
    // below 5/11: either way the series converges by more than 2 bits a term. The choice
    // only affects speed.
    const bool complement =
        gap <= 2 && static_cast<double>(a.mantissa) >= 0.375 * static_cast<double>(b.mantissa << gap);
    trig_internal::ExactPath out{};
    out.words = n;
    Fixed q, phi;
    int scale = 0;
    if (complement) {
        const std::uint64_t bShifted = b.mantissa << gap;
        multiword::quotient(q, bShifted - a.mantissa, bShifted + a.mantissa, n);
        Fixed atanU;
        out.terms = atanSeries(atanU, q, 0, n);
        multiword::setPi(phi, 2, n);
        multiword::subtract(phi, atanU, n);
    } else {
        multiword::quotient(q, a.mantissa, b.mantissa, n);
        scale = -gap;
        out.terms = atanSeries(phi, q, scale, n);
    }
    if (turn == Turn::none) {
        out.value = phi;
    } else {
        if (scale < 0) {
            if (-scale >= 32 * n) {
                multiword::setZero(phi, n);
            } else {
                multiword::shiftRight(phi, -scale, n);
            }
            scale = 0;
        }
        multiword::setPi(out.value, turn == Turn::piMinus ? 0 : 1, n);
        if (turn == Turn::halfPiPlus) {
            multiword::add(out.value, phi, n);
        } else {
            multiword::subtract(out.value, phi, n);
        }
    }
    out.scale = scale;
    out.errorUlps = trig_internal::atan2ExactFixedUlps + trig_internal::atan2ExactTermUlps * out.terms;
    Fixed low = out.value, high = out.value;
    multiword::addUlps(high, exactPathUlps, n);
    if (!multiword::subtractUlps(low, exactPathUlps, n)) {
        return out;
    }
    out.valid = true;
    const double lowRounded = multiword::roundToDouble(low, scale, n);
    out.decided = lowRounded == multiword::roundToDouble(high, scale, n);
    out.result = out.decided ? lowRounded : multiword::roundToDouble(out.value, scale, n);
    return out;
}

// |y| and |x| finite and nonzero; returns the magnitude of the angle.
double exactAtan2(double ay, double ax, bool xNegative) {
    double result = 0.0;
    for (int words : trig_internal::exactPathWords) {
        const trig_internal::ExactPath p =
            exactAtPrecision(ay, ax, xNegative, trig_internal::cappedWords(words));
        if (!p.valid) {
            continue;
        }
        if (p.decided) {
            return p.result;
        }
        result = p.result;
    }
    // Not reached for any pair known: the last precision has 2096 bits. A defect if it is
    // (trig_internals.h).
    trig_internal::exactPathExhausted("atan2", ay, xNegative ? -ax : ax);
    return result;
}

// The fast path's angle before rounding, with its bound, for finite nonzero |y| and |x|;
// taken is false where the exponents differ too much for it.
struct Unrounded {
    bool taken;
    Pair angle;
    double bound;
};

ORV_FORCE_INLINE Unrounded unrounded(double ay, double ax, bool xNegative) {
    const bool swapped = ay > ax;
    const double small = swapped ? ax : ay;
    const double large = swapped ? ay : ax;
    // Between 2^-100 and 2^100 every part of the fast path stays far inside the normal range
    // as it is; elsewhere both are scaled first.
    bool fast = small >= 0x1p-100 && large < 0x1p100;
    double a = small, b = large;
    if (!fast) {
        const int largeExponent = decompose(large).exponent + 52;
        fast = largeExponent - (decompose(small).exponent + 52) <= fastPathExponentGap;
        a = scaleByPowerOfTwo(small, -largeExponent);
        b = scaleByPowerOfTwo(large, -largeExponent);
    }
    if (!fast) {
        return {false, {0.0, 0.0}, 0.0};
    }
    const Pair angle = turned(atanOfRatio(a, b), turnFor(swapped, xNegative));
    return {true, angle, relativeBound * angle.hi};
}

// atan2 with the fast path's pair and bound when the fast path decided it, and an infinite
// bound otherwise.
ORV_FORCE_INLINE trig::Atan2WithError atan2WithErrorInline(double y, double x) {
    constexpr double infinity = INFINITY;
    const auto decided = [](double angle) { return trig::Atan2WithError{angle, angle, 0.0, infinity}; };
    if (y != y || x != x) {
        return decided(x + y);
    }
    const double ay = y < 0 ? -y : y;
    const double ax = x < 0 ? -x : x;
    const bool xNegative = (bitsOf(x) >> 63) != 0;
    if (ay == 0) {
        return decided(copySign(xNegative ? trig_tables::pi.hi : 0.0, y));
    }
    if (ax == 0) {
        return decided(copySign(trig_tables::halfPi.hi, y));
    }
    if (ay == infinity) {
        if (ax == infinity) {
            return decided(copySign(xNegative ? trig_tables::threeQuarterPi : trig_tables::quarterPi, y));
        }
        return decided(copySign(trig_tables::halfPi.hi, y));
    }
    if (ax == infinity) {
        return decided(copySign(xNegative ? trig_tables::pi.hi : 0.0, y));
    }
    const Unrounded u = unrounded(ay, ax, xNegative);
    if (u.taken && double_double::roundsUnambiguously(u.angle.hi, u.angle.lo, u.bound)) {
        const double sign = y < 0 ? -1.0 : 1.0;
        return {sign * (u.angle.hi + u.angle.lo), sign * u.angle.hi, sign * u.angle.lo, u.bound};
    }
    if (!u.taken && ay < ax && !xNegative) {
        return decided(copySign(atanOfTinyQuotient(ay, ax), y));
    }
    return decided(copySign(exactAtan2(ay, ax, xNegative), y));
}

}  // namespace

namespace trig {
namespace ORV_TRIG_VARIANT {

double atan2(double y, double x) {
    return atan2WithErrorInline(y, x).angle;
}

Atan2WithError atan2WithError(double y, double x) {
    return atan2WithErrorInline(y, x);
}

}  // namespace ORV_TRIG_VARIANT
}  // namespace trig

namespace trig_internal {
namespace ORV_TRIG_VARIANT {

FastPath atan2FastPath(double y, double x) {
    const double ay = y < 0 ? -y : y;
    const double ax = x < 0 ? -x : x;
    FastPath out{};
    if (!(ay > 0 && ay < INFINITY && ax > 0 && ax < INFINITY)) {
        return out;
    }
    const Unrounded u = unrounded(ay, ax, (bitsOf(x) >> 63) != 0);
    if (!u.taken) {
        return out;
    }
    const double sign = y < 0 ? -1.0 : 1.0;
    out.taken = true;
    out.hi = sign * u.angle.hi;
    out.lo = sign * u.angle.lo;
    out.bound = u.bound;
    out.decided = double_double::roundsUnambiguously(u.angle.hi, u.angle.lo, u.bound);
    return out;
}

ExactPath atan2ExactPath(double y, double x, int words) {
    return exactAtPrecision(y < 0 ? -y : y, x < 0 ? -x : x, (bitsOf(x) >> 63) != 0, words);
}

}  // namespace ORV_TRIG_VARIANT
}  // namespace trig_internal
