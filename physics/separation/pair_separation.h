// One ordered pair of the separation phase, outer body j and inner body l: its measurement,
// its two tests and its push, each formula in its written order. The straightforward loop
// and the fast paths all call these, so that every pair they push is pushed with the same
// instructions on the same values.
#ifndef PHYSICS_PAIR_SEPARATION_H
#define PHYSICS_PAIR_SEPARATION_H

#include <cmath>

#include "../direction.h"
#include "../records.h"

struct PairMeasure {
    bool pushes;     // the bodies overlap and share a group
    double overlap;  // length units: reach minus distance; meaningful only when pushes
};

// The written measurement of a pair from the inner body's position and radius as they stand
// now, and whether the two share a group: a copy of the inner body's fields gives the same bits
// as the body. The tests are written so that a NaN distance, radius or group never pushes;
// bodies that exactly touch are left alone.
inline PairMeasure measureAgainst(const Body& outer, double innerX, double innerY, double innerRadius,
                                  bool sameGroup) {
    const double ux = innerX - outer.x;
    const double uy = innerY - outer.y;
    const double dist = std::sqrt(ux * ux + uy * uy);
    const double reach = innerRadius + outer.radius;
    return {reach > dist && sameGroup, reach - dist};
}

inline PairMeasure measurePair(const Body& outer, const Body& inner) {
    return measureAgainst(outer, inner.x, inner.y, inner.radius, inner.group == outer.group);
}

// The inner body moves away from the outer one by the whole overlap, then the outer one away
// from it. outer and inner are the same body for a self-pair. The direction is taken before
// either moves.
inline void pushApart(Body& outer, Body& inner, double overlap, Direction d) {
    inner.x = d.cosine * overlap + inner.x;
    inner.y = d.sine * overlap + inner.y;
    outer.x = outer.x - overlap * d.cosine;
    outer.y = outer.y - overlap * d.sine;
}

// A body whose position is not finite never pushes and is never pushed: every distance to it
// is infinite or NaN, and no reach exceeds that. Nor does a body whose radius or group is NaN,
// or whose radius is -inf (every reach with it is -inf or NaN). Such a body stays so for the
// rest of the phase, since nothing moves it.
inline bool neverPushes(const Body& body) {
    return !std::isfinite(body.x) || !std::isfinite(body.y) || std::isnan(body.radius) ||
           std::isnan(body.group) || body.radius == -INFINITY;
}

// Directions that atan2 fixes by its treatment of zeros: when a difference is +0 or -0 and the
// other is finite, the angle is exactly one of 0, -0, pi, -pi, pi/2 or -pi/2, chosen by the
// signs alone (atan2(+-0, x) is +-0 for x > 0 and +-pi for x < 0, atan2(y, +-0) is +-pi/2, and
// atan2(+-0, +-0) is +-0 or +-pi). So one direction per combination of signs serves every such
// pair of the phase; it is taken the first time through the same helper as for any pair.
// These are every self-pair (both differences +0) and the pairs that lie along an axis.
class AxisDirections {
public:
    Direction between(const Body& outer, const Body& inner) {
        const double ux = inner.x - outer.x;
        const double uy = inner.y - outer.y;
        if (ux != 0.0 && uy != 0.0) {
            return directionBetween(outer, inner);
        }
        const unsigned key = (ux == 0.0 ? 1u : 0u) | (uy == 0.0 ? 2u : 0u) | (std::signbit(ux) ? 4u : 0u) |
                             (std::signbit(uy) ? 8u : 0u);
        if ((known_ & (1u << key)) == 0) {
            directions_[key] = directionBetween(outer, inner);
            known_ |= 1u << key;
        }
        return directions_[key];
    }

private:
    unsigned known_ = 0;        // bit k: directions_[k] is taken
    Direction directions_[16];  // by key: which difference is zero, and the signs of both
};

#endif
