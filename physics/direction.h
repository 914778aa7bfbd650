// The cosine and sine of a direction, as every push and every link takes them. Defined in
// step.cpp, the one place that calls the arc tangent, cosine and sine.
#ifndef PHYSICS_DIRECTION_H
#define PHYSICS_DIRECTION_H

#include "records.h"

struct Direction {
    double cosine;  // unitless
    double sine;    // unitless
};

// The direction from body a to body b: the cosine and sine of the arc tangent of their
// difference, after the angle went to degrees and back with 3.14 for pi.
Direction directionBetween(const Body& a, const Body& b);

#endif
