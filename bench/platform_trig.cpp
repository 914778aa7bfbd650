// The C library's atan2, cos and sin behind the library's own names, so that the step's
// benchmark can also run with them (physics_step_platform_trig) beside ours.
#include "platform_trig.h"

#include <cmath>

#include "trig.h"

namespace trig {

double atan2(double y, double x) {
    return platform_trig::atan2(y, x);
}
double cos(double x) {
    return platform_trig::cos(x);
}
double sin(double x) {
    return platform_trig::sin(x);
}
SinCos sinCos(double x) {
    return {platform_trig::sin(x), platform_trig::cos(x)};
}
Atan2WithError atan2WithError(double y, double x) {
    const double angle = platform_trig::atan2(y, x);
    return {angle, angle, 0.0, INFINITY};  // no bound: the cosine and sine are taken as they are
}
SinCos sinCosNear(double x, double, double, const Atan2WithError&) {
    return sinCos(x);
}

}  // namespace trig
