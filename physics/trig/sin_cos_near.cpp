// sin x and cos x for an x close to the angle theta of a vector d = (dx, dy) whose arc tangent
// is known with an error bound, as when the step turns the arc tangent of a position
// difference through degrees and back, which moves it by a few ulps. With
// c = dx / |d| = cos theta, s = dy / |d| = sin theta and delta = x - theta,
//   cos x = c cos delta - s sin delta,   sin x = s cos delta + c sin delta.
// The quotients need a square root and a division, both independent of the arc tangent, so
// they overlap with it; what remains after it is a short correction and the rounding test.
//
// Error, with u = 2^-53 and beta the arc tangent's bound, |hi + lo - theta| <= beta:
// - C = Ch + Cl and S = Sh + Sl are within 2^-100 of c and s, relative (see cosineAndSine);
//   Ch and Sh alone within 3.1u.
// - e = fl(fl(x - hi) - lo). When |e| <= 2^-45 and |x| >= 2^-20, x and hi are within a factor
//   1 +- 2^-24 of each other, so x - hi is exact (Sterbenz), and e is x - (hi + lo) rounded
//   once: |e - delta| <= beta + 2^-98, and |delta| <= 2^-44.9.
// - cos delta = 1 within delta^2 / 2 <= 2^-90.8; sin delta = delta within 2^-136.
// - cos x ~ Ch + fl(Cl - fl(Sh e)): off by at most 2^-100 (C), 2^-90.8 (cos delta),
//   |Sh - s| |e| + |e - delta| + 2^-136 <= beta + 2^-95.9, and two roundings of at most 2^-98
//   each; in all below beta + 2^-90. The sine likewise, with Sl + Ch e.
// The rounding test needs its low part below 2^-15 of its high part, so |Ch| (or |Sh|) must be
// at least 2^-29, and a bound of at least 2^-66 of the high part, which is added. Elsewhere,
// and when the test cannot decide, sinCos(x) decides.
#include "../exact_arithmetic.h"

#include <cmath>

#include "double_double.h"
#include "trig.h"
#include "trig_internals.h"
#include "trig_variant.h"

namespace {

using double_double::Pair;

// The correction's error beyond the arc tangent's (trig_internals.h, where the tests read it),
// and the floor the rounding test needs (double_double.h), which is no error bound.
constexpr double correctionBound = trig_internal::nearCorrectionBound;
constexpr double relativeFloor = double_double::roundingTestBoundFloor;
constexpr double largestTurn = 0x1p-45;
constexpr double smallestAngle = 0x1p-20;
constexpr double smallestPart = 0x1p-29;
constexpr double componentFloor = 0x1p-400;  // keeps every product below exact
constexpr double componentCeiling = 0x1p400;

struct CosineAndSine {
    Pair cosine;
    Pair sine;
};

// c and s as double-doubles within 2^-100, for 2^-400 <= |dx|, |dy| <= 2^400, where every
// product and its parts stay normal, so each twoProduct is exact.
// - R = rh + rl = dx^2 + dy^2 within 2^-103 (two roundings of terms below 3u of it).
// - h = fl(sqrt(rh)) and h^2 exactly (twoProduct); rh - h^2 is exact (Sterbenz, h^2 is within
//   2.1u of rh), so the residual R - h^2 is within 7.5u^2 rh, and rho = h + residual / (2h),
//   with the residual scaled by fl(1 / h), is within 2^-102.1 of |d|, its second-order term
//   2.3u^2 h included.
// - Ch = fl(dx / h) by the same reciprocal, within 3.1u of c; dx - Ch h is exact in its
//   first step (Sterbenz) and within 12.8u^2 |dx| after the other three, and its quotient by
//   rho, through the reciprocal, adds 27.5u^2 |c|: C within 2^-100.2 of c. S likewise.
ORV_FORCE_INLINE CosineAndSine cosineAndSine(double dx, double dy) {
    using double_double::fastTwoSum;
    using double_double::twoProduct;
    using double_double::twoSum;
    const Pair xx = twoProduct(dx, dx);
    const Pair yy = twoProduct(dy, dy);
    const Pair sum = twoSum(xx.hi, yy.hi);
    const Pair squared = fastTwoSum(sum.hi, (xx.lo + yy.lo) + sum.lo);
    const double h = std::sqrt(squared.hi);
    const double reciprocal = 1.0 / h;
    const Pair hh = twoProduct(h, h);
    const double rhoLo = (((squared.hi - hh.hi) - hh.lo) + squared.lo) * (0.5 * reciprocal);
    const double ch = dx * reciprocal;
    const double sh = dy * reciprocal;
    const Pair chh = twoProduct(ch, h);
    const Pair shh = twoProduct(sh, h);
    const double cl = (((dx - chh.hi) - chh.lo) - ch * rhoLo) * reciprocal;
    const double sl = (((dy - shh.hi) - shh.lo) - sh * rhoLo) * reciprocal;
    return {{ch, cl}, {sh, sl}};
}

bool within(double magnitude, double low, double high) {
    return magnitude >= low && magnitude <= high;
}

// The short way before rounding, where it applies.
ORV_FORCE_INLINE trig_internal::NearPath nearPath(double x, double dx, double dy,
                                                  const trig::Atan2WithError& angleOfD) {
    trig_internal::NearPath out{};
    const double adx = std::fabs(dx);
    const double ady = std::fabs(dy);
    // A finite bound means the arc tangent's fast path decided it: dx and dy finite, nonzero.
    if (angleOfD.errorBound < INFINITY && within(adx, componentFloor, componentCeiling) &&
        within(ady, componentFloor, componentCeiling) && std::fabs(x) >= smallestAngle) {
        const double e = (x - angleOfD.hi) - angleOfD.lo;
        const CosineAndSine d = cosineAndSine(dx, dy);
        if (std::fabs(e) <= largestTurn && std::fabs(d.cosine.hi) >= smallestPart &&
            std::fabs(d.sine.hi) >= smallestPart) {
            const double cosineLo = d.cosine.lo - d.sine.hi * e;
            const double sineLo = d.sine.lo + d.cosine.hi * e;
            const double bound = angleOfD.errorBound + correctionBound;
            out.taken = true;
            out.directionCosineHi = d.cosine.hi;
            out.directionCosineLo = d.cosine.lo;
            out.directionSineHi = d.sine.hi;
            out.directionSineLo = d.sine.lo;
            out.cosine = {true, d.cosine.hi, cosineLo, bound + relativeFloor * std::fabs(d.cosine.hi), false};
            out.sine = {true, d.sine.hi, sineLo, bound + relativeFloor * std::fabs(d.sine.hi), false};
            out.cosine.decided =
                double_double::roundsUnambiguously(out.cosine.hi, out.cosine.lo, out.cosine.bound);
            out.sine.decided = out.cosine.decided &&
                               double_double::roundsUnambiguously(out.sine.hi, out.sine.lo, out.sine.bound);
        }
    }
    return out;
}

}  // namespace

namespace trig {
namespace ORV_TRIG_VARIANT {

SinCos sinCosNear(double x, double dx, double dy, const Atan2WithError& angleOfD) {
    const trig_internal::NearPath p = nearPath(x, dx, dy, angleOfD);
    if (p.sine.decided) {  // and the cosine
        return {p.sine.hi + p.sine.lo, p.cosine.hi + p.cosine.lo};
    }
    return sinCos(x);
}

}  // namespace ORV_TRIG_VARIANT
}  // namespace trig

namespace trig_internal {
namespace ORV_TRIG_VARIANT {

NearPath sinCosNearPath(double x, double dx, double dy, const trig::Atan2WithError& angleOfD) {
    NearPath p = nearPath(x, dx, dy, angleOfD);
    // Both tests, for the tests to see; sinCosNear stops at the first that fails.
    p.sine.decided = p.taken && double_double::roundsUnambiguously(p.sine.hi, p.sine.lo, p.sine.bound);
    return p;
}

}  // namespace ORV_TRIG_VARIANT
}  // namespace trig_internal
