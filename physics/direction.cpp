#include "exact_arithmetic.h"

#include "direction.h"

#include "trig/trig.h"

// The arc tangent's own error bound lets the cosine and sine be had from the difference
// itself, turned by the round trip's few ulps; the bits are those of sinCos either way.
Direction directionBetween(const Body& a, const Body& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const trig::Atan2WithError angle = trig::atan2WithError(dy, dx);
    const trig::SinCos both = trig::sinCosNear(throughDegrees(angle.angle), dx, dy, angle);
    return {both.cosine, both.sine};
}
