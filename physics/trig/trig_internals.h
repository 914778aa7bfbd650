// What the trig's tests need to see inside atan2, cos and sin: the error bounds each rounding
// test is given, as the constants the code itself uses, the fast paths' unrounded results
// beside those bounds, the exact path's fixed-point value at a chosen precision, and a hook
// that caps the exact path's precision so that its exhaustion can be provoked. Nothing here is
// exported from the shared library (the trig is compiled with hidden visibility) and the
// library's own code never calls the entries.
#ifndef PHYSICS_TRIG_INTERNALS_H
#define PHYSICS_TRIG_INTERNALS_H

#include <cstdint>

#include "multiword.h"
#include "trig.h"

// Checked builds (the internal library the tests link) abort with a message when the exact path
// exhausts its precision; the shared library returns a documented value instead (README.md).
#ifndef ORV_TRIG_CHECKS
#define ORV_TRIG_CHECKS 0
#endif

namespace trig_internal {

// ---- The stated bounds (the proofs are in the comments of sin_cos.cpp, atan2.cpp and
// sin_cos_near.cpp)

// sin and cos: |hi + lo - exact| <= sinCosRelativeBound |hi| + sinCosAbsoluteBound.
constexpr double sinCosRelativeBound = 0x1.01p-66;
constexpr double sinCosAbsoluteBound = 0x1p-132;
// sin and cos: the reduction to r = |x| - k pi/2, k the integer nearest |x| 2/pi as computed in
// double, leaves |r| <= pi/4 + sinCosFirstReductionExcess (the product's rounding can make k
// the farther integer); where rh lies beyond sinCosReducedReach the neighbouring k is taken,
// so that afterwards |rh| <= sinCosReducedReach. The code reads only the reach.
constexpr double sinCosFirstReductionExcess = 0x1.ap-33;
constexpr double sinCosReducedReach = 0x1.921fb54442d18p-1 + 0x1p-40;
// atan2: |hi + lo - exact| <= atan2RelativeBound |hi|.
constexpr double atan2RelativeBound = 0x1.01p-66;
// sinCosNear: cos x and sin x within the arc tangent's bound plus this, absolute.
constexpr double nearCorrectionBound = 0x1p-90;
// sinCosNear's cosine and sine of the vector's direction, relative; part of the correction.
constexpr double nearDirectionBound = 0x1p-100;
// The exact path, in units of its last place at n words: the reduction's error (sin and cos;
// for atan2 the quotient, pi and the turn) plus so much for every term of the series summed,
// which must stay within the margin it decides with, exactPathUlps, at every precision.
constexpr std::uint32_t exactPathUlps = 1u << 16;
constexpr std::uint32_t sinCosExactFixedUlps = 12;
constexpr std::uint32_t sinCosExactTermUlps = 3;
constexpr std::uint32_t atan2ExactFixedUlps = 8;
constexpr std::uint32_t atan2ExactTermUlps = 2;
// The exact path's precisions, in words, tried in turn.
constexpr int exactPathWords[] = {5, 10, 20, 40, multiword::maxWords};

// ---- Fast paths

// A fast path's result before rounding: the exact value lies within bound of hi + lo (signed
// as the function's result), and roundsUnambiguously(hi, lo, bound) is the rounding test.
struct FastPath {
    bool taken;  // the argument is in the fast path's domain; the rest is meaningful only then
    double hi;
    double lo;
    double bound;
    bool decided;  // the rounding test decided: the function returns hi + lo
};

// sin x and cos x for 2^-26 (sin) or 2^-27 (cos) <= |x| < 1.5 * 2^20; sinCos takes the same.
FastPath sinFastPath(double x);
FastPath cosFastPath(double x);
// atan2(y, x) for finite nonzero y and x whose exponents differ by at most 900.
FastPath atan2FastPath(double y, double x);

// The reduction of sin's and cos's fast path for pi/4 <= |x| < 1.5 * 2^20 (taken): r = |x| -
// k pi/2 as hi + lo (not normalised), k's quadrant (k mod 4), and whether k is the neighbour of
// the integer nearest the product |x| 2/pi in double (stepped: where that left rh beyond
// sinCosReducedReach).
struct SinCosReduction {
    bool taken;
    double hi;
    double lo;
    int quadrant;
    bool stepped;
};
SinCosReduction sinCosReduction(double x);

// sinCosNear's short way, before rounding: the cosine and sine of (dx, dy) as double-doubles
// (within nearDirectionBound of dx / |d| and dy / |d|, relative), and cos x and sin x within
// bound of hi + lo, where bound = the arc tangent's bound + nearCorrectionBound + the floor
// the rounding test needs (2^-66 of the high part), which is no error bound.
struct NearPath {
    bool taken;
    double directionCosineHi, directionCosineLo;
    double directionSineHi, directionSineLo;
    FastPath cosine;
    FastPath sine;
};
NearPath sinCosNearPath(double x, double dx, double dy, const trig::Atan2WithError& angleOfD);

// ---- Exact paths

// The exact path's value at one precision: |f(x)| (sin, cos) or |atan2(y, x)| is
// value * 2^scale within errorUlps units of the last place (2^(scale - 32 (words - 1))).
// decided is whether the margin exactPathUlps decides the rounding there; result is then the
// rounded magnitude.
struct ExactPath {
    multiword::Fixed value;
    int scale;
    int words;
    std::uint32_t terms;      // of the series summed
    std::uint32_t errorUlps;  // the stated bound for this argument: fixed + terms * per term
    bool valid;               // false where the value is too near 0 for the margin
    bool decided;
    double result;
};
// For |x| >= 2^-27 finite (sin, cos) and y, x finite nonzero (atan2).
ExactPath sinExactPath(double x, int words);
ExactPath cosExactPath(double x, int words);
ExactPath atan2ExactPath(double y, double x, int words);

// ---- Exhaustion

// Caps every precision of the exact path at words (0: no cap), for the tests that provoke its
// exhaustion; returns the previous cap.
int capExactPathWords(int words);
// The precision the exact path takes for words: words, or the cap if that is lower.
int cappedWords(int words);
// Called when the exact path has tried every precision without deciding: in checked builds
// prints the function and its arguments and aborts; otherwise returns, and the function
// returns the value its last precision gave, rounded to nearest.
void exactPathExhausted(const char* function, double y, double x);

}  // namespace trig_internal

#endif
