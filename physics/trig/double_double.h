// Error-free transformations of doubles, in plain IEEE double arithmetic (round to nearest,
// no contraction into fused multiply-adds), for the fast paths of the library's atan2, cos and
// sin. The physics is compiled without contraction (exact_arithmetic.h), so each line below is
// exactly the operations written; the one fused multiply-add, in twoProduct, is asked for.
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

// Whether twoProduct takes its error from a fused multiply-add: where the compilation has
// hardware FMA (the trig's fused variant on x86-64, trig_variant.h; every compilation on
// aarch64, which always has it).
#if defined(__FMA__) || defined(__ARM_FEATURE_FMA)
#define ORV_DOUBLE_DOUBLE_FUSED_PRODUCT 1
#else
#define ORV_DOUBLE_DOUBLE_FUSED_PRODUCT 0
#endif

// The functions are static: every source has copies of its own, compiled as that source is
// (for FMA or not), so that the linker never gives one compilation's copy to another, as it
// may with an inline function that a build leaves out of line.

// hi + lo, |lo| at most half an ulp of hi once normalised.
struct Pair {
    double hi;
    double lo;
};

// a + b exactly, for any a and b without overflow (Knuth).
static inline Pair twoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    const double e = (a - (s - bb)) + (b - bb);
    return {s, e};
}

// a + b exactly when |a| >= |b| or a is zero (Dekker).
static inline Pair fastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a as hi + lo with hi of at most 26 significant bits and lo of at most 26 (Veltkamp), for
// |a| below 2^995.
static inline Pair split(double a) {
    const double c = 134217729.0 * a;  // 2^27 + 1
    const double hi = c - (c - a);
    return {hi, a - hi};
}

// a * b exactly, for products and their parts in the normal range (where every proof of the
// fast paths uses it). With hardware FMA the error is a * b - p rounded once, which is the
// exact error wherever that is a double: for every such product. Otherwise Dekker's sum of the
// Veltkamp halves' products, exact there too. Both then give the same pair (at most the sign
// of a zero error differs, which no sum with a nonzero part can show), and atan2, cos and sin
// are correctly rounded, each with one answer, so neither way can change a result's bit.
static inline Pair twoProduct(double a, double b) {
    const double p = a * b;
#if ORV_DOUBLE_DOUBLE_FUSED_PRODUCT
    return {p, __builtin_fma(a, b, -p)};  // one instruction (vfmsub, fnmsub), never a call
#else
    const Pair x = split(a);
    const Pair y = split(b);
    const double e = ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
    return {p, e};
#endif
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
static inline bool roundsUnambiguously(double hi, double lo, double bound) {
    const double wide = bound * roundingTestWidening;
    return hi + (lo + wide) == hi + (lo - wide);
}

}  // namespace double_double

#endif
