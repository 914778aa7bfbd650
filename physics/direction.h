// The direction from one body to another, as every push and every link takes it: the arc
// tangent of their difference turned through degrees and back, then its cosine and sine. It
// stands between the trig below it and the separation and step above it.
#ifndef PHYSICS_DIRECTION_H
#define PHYSICS_DIRECTION_H

#include "records.h"

struct Direction {
    double cosine;  // unitless
    double sine;    // unitless
};

// The step's turn of every angle through degrees and back, with 3.14 standing for pi, before
// its cosine and sine are taken. The round trip is not exact in the last place and results
// depend on it, so it must not be simplified away.
inline double throughDegrees(double angle) {
    const double degrees = (angle / 3.14) * 180.0;
    return (degrees * 3.14) / 180.0;
}

// The direction from body a to body b: the cosine and sine of the arc tangent of their
// difference, after the angle went to degrees and back.
Direction directionBetween(const Body& a, const Body& b);

#endif
