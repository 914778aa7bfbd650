// Error-free transformations of doubles, in plain IEEE double arithmetic (round to nearest,
// no fused multiply-add), for the fast paths of the library's atan2, cos and sin. The physics
// is compiled without contraction (exact_arithmetic.h), so each line below is exactly the
// operations written.
#ifndef PHYSICS_DOUBLE_DOUBLE_H
#define PHYSICS_DOUBLE_DOUBLE_H

// The error-free transformations need every double operation rounded once, to double: no
// wider intermediates (x87), which exact_arithmetic.h refuses, and no contraction, which it
// turns off.
#include "../exact_arithmetic.h"

// For the few helpers of the fast paths that must be inlined, so that independent chains of
// operations interleave; the compilers' own heuristics leave them as calls.
#if defined(__GNUC__)
#define ORV_FORCE_INLINE __attribute__((always_inline)) inline
#else
#define ORV_FORCE_INLINE inline
#endif

namespace double_double {

// hi + lo, |lo| at most half an ulp of hi once normalised.
struct Pair {
    double hi;
    double lo;
};

// a + b exactly, for any a and b without overflow (Knuth).
inline Pair twoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    const double e = (a - (s - bb)) + (b - bb);
    return {s, e};
}

// a + b exactly when |a| >= |b| or a is zero (Dekker).
inline Pair fastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a as hi + lo with hi of at most 26 significant bits and lo of at most 26 (Veltkamp), for
// |a| below 2^995.
inline Pair split(double a) {
    const double c = 134217729.0 * a;  // 2^27 + 1
    const double hi = c - (c - a);
    return {hi, a - hi};
}

// a * b exactly (Dekker), for products and their parts in the normal range.
inline Pair twoProduct(double a, double b) {
    const double p = a * b;
    const Pair x = split(a);
    const Pair y = split(b);
    const double e = ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
    return {p, e};
}

// What roundsUnambiguously needs of its arguments: |lo| <= roundingTestLowLimit |hi| and
// bound >= roundingTestBoundFloor |hi|.
constexpr double roundingTestLowLimit = 0x1p-15;
constexpr double roundingTestBoundFloor = 0x1p-66;
// How far beyond bound it looks, for the rounding of lo +/- the bound.
constexpr double roundingTestWidening = 1.5;

// Whether every real within bound of hi + lo rounds to the same double, which is then
// hi + lo rounded. Rounding is monotonic, so the two ends decide. The pair need not be
// normalised: sound when |lo| <= 2^-15 |hi| and bound >= 2^-66 |hi|, since the rounding of
// lo +/- 1.5 bound is then below bound / 2.
inline bool roundsUnambiguously(double hi, double lo, double bound) {
    const double wide = bound * roundingTestWidening;
    return hi + (lo + wide) == hi + (lo - wide);
}

}  // namespace double_double

#endif
