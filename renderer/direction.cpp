#include "direction.h"

#include <cmath>

double directionDegrees(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = (y2 - y1) + 0.0;  // + 0.0 turns -0 into +0: atan2 would give -180
    // A negative zero in dx would let atan2 answer 180 for two equal points.
    if (dx == 0.0 && dy == 0.0) return 0.0;
    const double pi = 3.14159265358979323846;
    const double degrees = std::atan2(dy, dx) * (180.0 / pi);
    // A tiny negative dy with dx < 0 rounds to -180, the same direction as 180.
    return degrees <= -180.0 ? 180.0 : degrees;
}
