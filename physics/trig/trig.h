// The library's own arc tangent of two arguments, cosine and sine: correctly rounded (to
// nearest, ties to even) for every double argument, in plain IEEE double and integer
// arithmetic, so that every compiler and platform gives the same bits. Special values follow
// the C standard's floating-point annex: atan2 of two +0 is +0, of (+0, -0) is +pi, of
// (+inf, -inf) is 3pi/4; sin and cos of an infinity or NaN are NaN; sin keeps a zero's sign.
#ifndef PHYSICS_TRIG_H
#define PHYSICS_TRIG_H

namespace trig {

double atan2(double y, double x);
double cos(double x);
double sin(double x);

// sin(x) and cos(x), the same bits, for the cost of little more than one of them.
struct SinCos {
    double sine;
    double cosine;
};
SinCos sinCos(double x);

// atan2(y, x), the same bits, with what its computation knew of the exact angle: it lies
// within errorBound of hi + lo. errorBound is +inf where the result was decided otherwise
// (special values, exact computation).
struct Atan2WithError {
    double angle;
    double hi;
    double lo;
    double errorBound;
};
Atan2WithError atan2WithError(double y, double x);

// sinCos(x), the same bits, for an x close to the angle of the vector (dx, dy), whose
// atan2WithError(dy, dx) is given. The sine and cosine of that angle are dy / |d| and
// dx / |d|, and x's small distance from it a slight turn, which usually decides the rounding
// for much less than reducing x and evaluating series.
SinCos sinCosNear(double x, double dx, double dy, const Atan2WithError& angleOfD);

}  // namespace trig

#endif
