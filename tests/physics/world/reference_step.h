// The step's direction-dependent formulas written out a second time, independently of the
// library: the degree round trip, the push of one overlapping pair and the two link modes,
// each in its written order and grouping. Built without contraction and run with the same
// math library as the library under test, they give its results bit for bit, so tests
// compare with them exactly. Callers pass positions read back from the library, so that no
// atan2, cos or sin here is folded at compile time with another rounding.
#ifndef TESTS_PHYSICS_REFERENCE_STEP_H
#define TESTS_PHYSICS_REFERENCE_STEP_H

#include <iosfwd>

struct Point {
    double x;  // length units
    double y;  // length units
};

// How test names and failures show a point: "(x, y)".
void PrintTo(const Point& point, std::ostream* out);

// The cosine and sine of the direction from one point to another, taken after the angle has
// gone to degrees and back with 3.14 for pi.
struct Direction {
    double cosine;  // unitless
    double sine;    // unitless

    static Direction between(Point from, Point to);
};

// One overlapping pair of separation: outer is body j, inner body l, reach the sum of their
// radii. outer and inner may be the same point (the self-pair).
void pushApart(Point& outer, Point& inner, double reach);

// Where an anchored link of the given length puts b.
Point anchoredLink(Point a, Point b, double length);

// Moves a and b where a balanced link of the given length puts them.
void balancedLink(Point& a, Point& b, double length);

#endif
