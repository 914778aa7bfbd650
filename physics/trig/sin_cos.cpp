// Correctly rounded cos and sin. A fast path in double and double-double arithmetic gives
// the result with a proved error bound; when every real within that bound rounds to the same
// double (the rounding test), that double is the correctly rounded result. Otherwise, and for
// |x| of 1.5 * 2^20 and more, the exact path recomputes in multiword fixed point with growing
// precision until the rounding is decided (Ziv's strategy).
//
// Fast path, for 2^-27 <= |x| < 1.5 * 2^20:
// 1. Reduction. k = the integer nearest |x| 2/pi as computed in double, r = |x| - k pi/2. The
//    product is within 2^-32.96 of |x| 2/pi (2/pi is rounded to 2^-53.8 of itself, the product
//    below 2^20 to 2^-34), so where |x| 2/pi lies that close to a half-integer k can be the
//    farther integer, leaving |r| up to pi/4 + 2^-32.3 (sinCosFirstReductionExcess): about
//    489,000 doubles x > 0, the ones next to odd multiples of pi/4 from 2^12 on. Where rh then
//    lies beyond pi/4 + 2^-40 (sinCosReducedReach) the neighbouring k, the nearest, is taken
//    instead, so after the reduction |rh| <= pi/4 + 2^-40. With pi/2 as four pieces (33, 33, 33,
//    53 bits, within 2^-152 of pi/2): k and its neighbours are below 2^20, so k times each of
//    the first three pieces is exact, and |x| - k P1 is exact (Sterbenz). The sum is kept as
//    r = rh + rl with an absolute error below 2^-104 |r| + 2^-133 (the rounding of k P4, the
//    dropped tail of pi/2, and two double-double additions), whichever k is taken.
// 2. Table. |r| <= pi/4 + 2^-40 is split as a + z with a = j/256 (j <= 201) and |z| <= 2^-9;
//    the table holds sin a and cos a to 107 bits. With S = sin a, C = cos a,
//      sin |r| = S + C z + (S cz + C sz),  cos |r| = C - S z + (C cz - S sz),
//    where sz = sin z - z (to z^7) and cz = cos z - 1 (to z^6), evaluated in double at zh with
//    the first-order terms in zl added. Truncation is below 2^-87 relative; the leading
//    products are exact (twoProduct, by Dekker or by a fused multiply-add). The small bracket
//    is below 2^-16 of the result, so its ~6 roundings cost below 2^-67.5 of the result; the
//    neglected Sl cz, Cl sz and zl^2 terms below 2^-69. Total: 2^-66.5 relative plus the
//    reduction's absolute error, and the rounding test uses 2^-66 |result| + 2^-132.
// |x| below 2^-26 gives sin x = x and below 2^-27 cos x = 1 after rounding: x^3/6 and x^2/2
// are then below half the gap to the next double.
#include "../exact_arithmetic.h"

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

constexpr double sinIsArgumentBelow = 0x1p-26;
constexpr double cosIsOneBelow = 0x1p-27;
constexpr double fastPathBelow = 0x1.8p20;  // keeps k below 2^20
// 2^-66 of the result, taken from the high part, and 2^-132 for the reduction's absolute
// error (trig_internals.h, where the tests read them).
constexpr double relativeBound = trig_internal::sinCosRelativeBound;
constexpr double absoluteBound = trig_internal::sinCosAbsoluteBound;

std::uint64_t bitsOf(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

// Which of sin r and cos r gives the function in a quadrant, and with which sign.
struct QuadrantRule {
    bool useSine;
    bool negative;
};

QuadrantRule ruleFor(bool cosine, int quadrant) {
    if (cosine) {
        return {quadrant % 2 == 1, quadrant == 1 || quadrant == 2};
    }
    return {quadrant % 2 == 0, quadrant >= 2};
}

// ---- Fast path

struct Reduction {
    Pair r;  // the reduced argument, |rh| <= pi/4 + 2^-40
    int quadrant;
    bool stepped;  // k is the neighbour of the integer nearest the product |x| 2/pi
};

// |x| - k pi/2 for a whole number k below 2^20, as rh + rl.
ORV_FORCE_INLINE Pair reduceBy(double ax, double k) {
    using double_double::twoSum;
    const double* piece = trig_tables::halfPiPieces;
    const double t1 = ax - k * piece[0];
    const Pair s = twoSum(t1, -(k * piece[1]));
    const Pair s2 = twoSum(s.hi, -(k * piece[2]));
    const double low = (s.lo + s2.lo) - k * piece[3];
    // Not normalised, and need not be: |low| <= 2^-52 |r| + 2^-82, and the evaluation takes
    // the low part to first order, leaving terms below 2^-103 r^2 + 2^-160.
    return {s2.hi, low};
}

// Beyond this the neighbouring k is taken (trig_internals.h, where the tests read it).
constexpr double reducedReach = trig_internal::sinCosReducedReach;

ORV_FORCE_INLINE Reduction reduce(double ax) {
    if (ax < trig_tables::quarterPi) {
        return {{ax, 0.0}, 0, false};  // k = 0: nothing to subtract
    }
    const double shifted = ax * trig_tables::twoOverPi + 0x1.8p52;
    const double k = shifted - 0x1.8p52;
    const int quadrant = static_cast<int>(bitsOf(shifted) & 3);
    const Pair r = reduceBy(ax, k);
    // Rounded to nearest, the product's rounding makes k the farther integer next to odd
    // multiples of pi/4 and leaves |r| up to 2^-32.3 beyond pi/4 (the head comment); up to
    // 2^-40 beyond, the table still covers it (its last point, 201/256, keeps |z| <= 2^-9 up to
    // 201.5/256), and further the neighbouring k is the nearest. Either k gives the result
    // within the fast path's bound, so the bits are the correctly rounded ones whichever is
    // taken. Under another rounding mode (a caller's, where the functions are called without
    // the exports' environment) the shift floors or ceils, and |r| reaches pi/2, past the
    // table's last point: the neighbouring k brings it back, the result then not correctly
    // rounded, but close, and nothing is read outside the table.
    if (r.hi > reducedReach) {
        return {reduceBy(ax, k + 1.0), (quadrant + 1) & 3, true};
    }
    if (r.hi < -reducedReach) {
        return {reduceBy(ax, k - 1.0), (quadrant + 3) & 3, true};
    }
    return {r, quadrant, false};
}

// What sin |r| and cos |r| share: the table point a nearest |r|, z = |r| - a, and the
// polynomial parts of sin z and cos z.
struct Expansion {
    const double* point;  // sin a hi, lo, cos a hi, lo
    Pair z;
    double sz;  // sin z - z
    double cz;  // cos z - 1
};

ORV_FORCE_INLINE Expansion expand(Pair r) {
    const double ar = r.hi < 0 ? -r.hi : r.hi;
    const double shifted = ar * trig_tables::sinCosSteps + 0x1.8p52;
    const int j = static_cast<int>(bitsOf(shifted) & 0xffff);
    const double a = (shifted - 0x1.8p52) * (1.0 / trig_tables::sinCosSteps);
    // |r| - a is exact (Sterbenz, or a = 0), so z = zh + zl exactly, not normalised: the
    // formulas below take zl to first order only (see reduce).
    const Pair z{ar - a, r.hi < 0 ? -r.lo : r.lo};
    const double z2 = z.hi * z.hi;
    const double sz =
        -(z.hi * z2) * (0x1.5555555555555p-3 - z2 * (0x1.1111111111111p-7 - z2 * 0x1.a01a01a01a01ap-13)) -
        0.5 * z2 * z.lo;
    const double cz = -z2 * (0.5 - z2 * (0x1.5555555555555p-5 - z2 * 0x1.6c16c16c16c17p-10)) - z.hi * z.lo;
    return {&trig_tables::sinCosPoints[j].sine.hi, z, sz, cz};
}

// sin |r| or cos |r| as a pair hi + lo with |lo| < 2^-17 |hi|, not normalised. Both are
// A + B z + (A cz + B sz): A = S, B = C for the sine and A = C, B = -S for the cosine, picked
// without a branch. The low terms are summed in the order they become ready.
ORV_FORCE_INLINE Pair sinCosOfReduced(const Expansion& e, bool sine) {
    const int first = sine ? 0 : 2;
    const double sign = sine ? 1.0 : -1.0;
    const double ah = e.point[first], al = e.point[first + 1];
    const double bh = sign * e.point[2 - first], bl = sign * e.point[3 - first];
    const Pair p = double_double::twoProduct(bh, e.z.hi);
    // |A| >= |B z|: A is 0 (the sine at a = 0) or at least sin(1/256) > 2^-9 >= |z|.
    const Pair s = double_double::fastTwoSum(ah, p.hi);
    const double early = ((al + bl * e.z.hi) + bh * e.z.lo) + s.lo;
    return {s.hi, early + (p.lo + (bh * e.sz + ah * e.cz))};
}

// The fast path's cos |x| (cosine) or sin |x| before rounding: its magnitude v, the bound on
// v's error, taken from the high part (within 2^-17 of the result), and the result's sign.
struct Unrounded {
    Pair v;
    double bound;
    bool negative;
};

ORV_FORCE_INLINE Unrounded unrounded(const Reduction& reduction, const Expansion& e, bool cosine) {
    const QuadrantRule rule = ruleFor(cosine, reduction.quadrant);
    const Pair v = sinCosOfReduced(e, rule.useSine);
    const double magnitude = v.hi < 0 ? -v.hi : v.hi;
    return {v, relativeBound * magnitude + absoluteBound,
            rule.negative != (rule.useSine && reduction.r.hi < 0)};
}

// The fast path's cos |x| (cosine) or sin |x|, when the rounding test decides it.
ORV_FORCE_INLINE bool fastValue(const Reduction& reduction, const Expansion& e, bool cosine, double& value) {
    const Unrounded u = unrounded(reduction, e, cosine);
    if (!double_double::roundsUnambiguously(u.v.hi, u.v.lo, u.bound)) {
        return false;
    }
    value = u.negative ? -(u.v.hi + u.v.lo) : u.v.hi + u.v.lo;
    return true;
}

// ---- Exact path

// |x| 2/pi modulo 4 in n words for |x| = mantissa 2^exponent: the mantissa times the table's
// 3200 bits of 2/pi, a 102-word integer P with x 2/pi ~ P 2^(exponent - 3200). The table's
// truncation costs below 2^(53 + 971 - 3200) < 2^-2112 for every double, and taking the words
// one ulp, so the result is less than 2 ulps below.
void reduceExactly(Fixed& out, std::uint64_t mantissa, int exponent, int n) {
    constexpr int tableWords = trig_tables::twoOverPiWordCount;
    constexpr int productWords = tableWords + 2;
    std::uint32_t product[productWords] = {};
    const std::uint32_t halves[2] = {static_cast<std::uint32_t>(mantissa),
                                     static_cast<std::uint32_t>(mantissa >> 32)};
    for (int h = 0; h < 2; ++h) {
        std::uint64_t carry = 0;
        for (int i = tableWords - 1; i >= 0; --i) {
            const std::uint64_t t =
                std::uint64_t(halves[h]) * trig_tables::twoOverPiWords[i] + product[i + 2 - h] + carry;
            product[i + 2 - h] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        product[1 - h] = static_cast<std::uint32_t>(carry);
    }
    // Word idx of P counted from the least significant; 0 outside.
    const auto word = [&](int idx) {
        return idx >= 0 && idx < productWords ? product[productWords - 1 - idx] : 0u;
    };
    for (int i = 0; i < n; ++i) {
        // Word i of out holds the bits of P from weight 2^lowest up.
        const int lowest = 32 * tableWords - exponent - 32 * i;
        const int idx = lowest >= 0 ? lowest / 32 : -((31 - lowest) / 32);
        const int shift = lowest - 32 * idx;
        out.w[i] = shift == 0 ? word(idx) : (word(idx) >> shift) | (word(idx + 1) << (32 - shift));
    }
}

// sin r or cos r for 0 <= r <= pi/4 by Taylor series: each term is the previous times
// r^2 / (m (m + 1)), two truncations; terms shrink, so the error stays below 3 ulps a term.
// Returns the number of terms summed.
std::uint32_t taylor(Fixed& sum, const Fixed& r, bool sine, int n) {
    Fixed r2, term, next;
    multiword::multiply(r2, r, r, n);
    if (sine) {
        sum = r;
        term = r;
    } else {
        multiword::setInteger(sum, 1, n);
        multiword::setInteger(term, 1, n);
    }
    for (std::uint32_t m = sine ? 2 : 1, k = 1;; m += 2, ++k) {
        multiword::multiply(next, term, r2, n);
        multiword::divide(next, m * (m + 1), n);
        if (multiword::isZero(next, n)) {
            return k;
        }
        term = next;
        if (k % 2 == 1) {
            multiword::subtract(sum, term, n);
        } else {
            multiword::add(sum, term, n);
        }
    }
}

// The error of the exact path, in ulps: the reduction below 8 (the fraction of x 2/pi 2 ulps
// below, pi/2 2 below, their truncated product 1), the series below 3 a term and the tail it
// drops below 3; with at most a few hundred terms this stays far within the margin
// exactPathUlps (2^16) that decides the rounding (trig_internals.h).
constexpr std::uint32_t exactPathUlps = trig_internal::exactPathUlps;

// cos |x| (cosine) or sin |x| at n words, for 2^-27 <= |x| finite, with whether the margin
// decides its rounding.
trig_internal::ExactPath exactAtPrecision(double ax, bool cosine, int n, bool& negative) {
    const std::uint64_t bits = bitsOf(ax);
    const std::uint64_t mantissa = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int exponent = static_cast<int>(bits >> 52) - 1075;  // ax >= 2^-27 is normal
    trig_internal::ExactPath out{};
    out.words = n;
    Fixed f, r, halfPi;
    reduceExactly(f, mantissa, exponent, n);
    int quadrant = static_cast<int>(f.w[0] & 3);
    f.w[0] = 0;
    bool rNegative = false;
    if ((f.w[1] & 0x80000000u) != 0) {  // fraction at least 1/2: r = (f - 1) pi/2
        Fixed one;
        multiword::setInteger(one, 1, n);
        multiword::subtract(one, f, n);
        f = one;
        quadrant = (quadrant + 1) & 3;
        rNegative = true;
    }
    multiword::setPi(halfPi, 1, n);
    multiword::multiply(r, f, halfPi, n);
    const QuadrantRule rule = ruleFor(cosine, quadrant);
    out.terms = taylor(out.value, r, rule.useSine, n);
    out.errorUlps = trig_internal::sinCosExactFixedUlps + trig_internal::sinCosExactTermUlps * out.terms;
    negative = rule.negative != (rule.useSine && rNegative);
    Fixed low = out.value, high = out.value;
    multiword::addUlps(high, exactPathUlps, n);
    if (!multiword::subtractUlps(low, exactPathUlps, n)) {
        return out;  // r too close to 0 for this precision
    }
    out.valid = true;
    const double lowRounded = multiword::roundToDouble(low, 0, n);
    out.decided = lowRounded == multiword::roundToDouble(high, 0, n);
    out.result = out.decided ? lowRounded : multiword::roundToDouble(out.value, 0, n);
    return out;
}

double exactSinCos(double ax, bool cosine) {
    double result = 0.0;
    for (int words : trig_internal::exactPathWords) {
        const int n = trig_internal::cappedWords(words);
        bool negative = false;
        const trig_internal::ExactPath p = exactAtPrecision(ax, cosine, n, negative);
        if (!p.valid) {
            continue;
        }
        if (p.decided) {
            return negative ? -p.result : p.result;
        }
        result = negative ? -p.result : p.result;
    }
    // Not reached for any double known: the hardest cases need about 120 bits, the last
    // precision has 2096. A defect if it is (trig_internals.h).
    trig_internal::exactPathExhausted(cosine ? "cos" : "sin", 0.0, ax);
    return result;
}

// cos |x| or sin |x| for 2^-27 <= |x| finite.
double sinOrCos(double ax, bool cosine) {
    double value;
    if (ax < fastPathBelow) {
        const Reduction reduction = reduce(ax);
        if (fastValue(reduction, expand(reduction.r), cosine, value)) {
            return value;
        }
    }
    return exactSinCos(ax, cosine);
}

}  // namespace

namespace trig {
namespace ORV_TRIG_VARIANT {

double sin(double x) {
    if (!(x - x == 0)) {
        return x - x;  // NaN for an infinity, the same NaN for a NaN
    }
    const double ax = x < 0 ? -x : x;
    if (ax < sinIsArgumentBelow) {
        return x;
    }
    const double s = sinOrCos(ax, false);
    return x < 0 ? -s : s;
}

double cos(double x) {
    if (!(x - x == 0)) {
        return x - x;
    }
    const double ax = x < 0 ? -x : x;
    if (ax < cosIsOneBelow) {
        return 1.0;
    }
    return sinOrCos(ax, true);
}

SinCos sinCos(double x) {
    const double ax = x < 0 ? -x : x;
    if (!(x - x == 0) || ax < sinIsArgumentBelow || ax >= fastPathBelow) {
        return {sin(x), cos(x)};
    }
    // Reduction and expansion once for both.
    const Reduction reduction = reduce(ax);
    const Expansion e = expand(reduction.r);
    double s, c;
    if (!fastValue(reduction, e, false, s)) {
        s = exactSinCos(ax, false);
    }
    if (!fastValue(reduction, e, true, c)) {
        c = exactSinCos(ax, true);
    }
    return {x < 0 ? -s : s, c};
}

}  // namespace ORV_TRIG_VARIANT
}  // namespace trig

namespace trig_internal {
namespace ORV_TRIG_VARIANT {

namespace {

FastPath sinOrCosFastPath(double x, bool cosine) {
    const double ax = x < 0 ? -x : x;
    FastPath out{};
    if (!(ax >= (cosine ? cosIsOneBelow : sinIsArgumentBelow) && ax < fastPathBelow)) {
        return out;
    }
    const Reduction reduction = reduce(ax);
    const Unrounded u = unrounded(reduction, expand(reduction.r), cosine);
    // sin is odd: the sign of x joins the quadrant's.
    const bool negative = u.negative != (!cosine && x < 0);
    out.taken = true;
    out.hi = negative ? -u.v.hi : u.v.hi;
    out.lo = negative ? -u.v.lo : u.v.lo;
    out.bound = u.bound;
    out.decided = double_double::roundsUnambiguously(u.v.hi, u.v.lo, u.bound);
    return out;
}

ExactPath sinOrCosExactPath(double x, bool cosine, int words) {
    bool negative = false;
    return exactAtPrecision(x < 0 ? -x : x, cosine, words, negative);
}

}  // namespace

FastPath sinFastPath(double x) {
    return sinOrCosFastPath(x, false);
}

FastPath cosFastPath(double x) {
    return sinOrCosFastPath(x, true);
}

SinCosReduction sinCosReduction(double x) {
    const double ax = x < 0 ? -x : x;
    if (!(ax >= trig_tables::quarterPi && ax < fastPathBelow)) {
        return {};
    }
    const Reduction reduction = reduce(ax);
    return {true, reduction.r.hi, reduction.r.lo, reduction.quadrant, reduction.stepped};
}

ExactPath sinExactPath(double x, int words) {
    return sinOrCosExactPath(x, false, words);
}

ExactPath cosExactPath(double x, int words) {
    return sinOrCosExactPath(x, true, words);
}

}  // namespace ORV_TRIG_VARIANT
}  // namespace trig_internal
