#include "trig_arguments.h"

#include <cmath>
#include <cstring>

#include "physics/direction.h"

namespace {

double fromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A double whose bits lie within count representable doubles of v (of either sign).
double nudged(double v, std::int64_t steps) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return fromBits(bits + static_cast<std::uint64_t>(steps));
}

}  // namespace

double TrigArguments::anyBinade() {
    const std::uint64_t exponent = bits() % 2047;  // biased 0 (subnormal) to 2046
    const std::uint64_t mantissa = bits() & ((std::uint64_t(1) << 52) - 1);
    const std::uint64_t sign = bits() & 1;
    return fromBits((sign << 63) | (exponent << 52) | mantissa);
}

double TrigArguments::uniform(double low, double high) {
    const double unit = static_cast<double>(bits() >> 11) * 0x1p-53;
    return low + (high - low) * unit;
}

double TrigArguments::withinPi() {
    return uniform(-3.141592653589794, 3.141592653589794);
}

double TrigArguments::nearHalfPiMultiple() {
    const std::int64_t k =
        static_cast<std::int64_t>(bits() % 2 == 0 ? bits() % 9 : bits() % (std::int64_t(1) << 21)) - 4;
    const double multiple = static_cast<double>(k) * 1.5707963267948966;
    return nudged(multiple == 0 ? 0x1p-30 : multiple, static_cast<std::int64_t>(bits() % 17) - 8);
}

double TrigArguments::stepAngle() {
    // Differences of positions in a window of a few hundred units, sometimes one exactly 0.
    const std::uint64_t shape = bits() % 8;
    const double dx = shape == 0 ? 0.0 : uniform(-300.0, 300.0);
    const double dy = shape == 1 ? 0.0 : uniform(-300.0, 300.0);
    return throughDegrees(std::atan2(dy, dx));
}

TrigPair TrigArguments::pair(std::uint64_t k) {
    const double sign[2] = {1.0, -1.0};
    const double sy = sign[bits() & 1];
    const double sx = sign[bits() & 1];
    switch (k % 6) {
    case 0:  // both anywhere
        return {anyBinade(), anyBinade()};
    case 1: {  // both of the step's sizes
        return {uniform(-300.0, 300.0), uniform(-300.0, 300.0)};
    }
    case 2: {  // near the x axis: y far smaller than x
        const double x = std::fabs(anyBinade());
        return {sy * x * std::ldexp(uniform(0.5, 1.0), -static_cast<int>(bits() % 120)), sx * x};
    }
    case 3: {  // near the y axis
        const double y = std::fabs(anyBinade());
        return {sy * y, sx * y * std::ldexp(uniform(0.5, 1.0), -static_cast<int>(bits() % 120))};
    }
    case 4: {  // near a diagonal: |y| within a few ulps of |x|
        const double x = std::fabs(anyBinade());
        return {sy * nudged(x, static_cast<std::int64_t>(bits() % 17) - 8), sx * x};
    }
    default: {  // huge exponent differences, subnormals and the largest doubles included
        const double tiny = std::ldexp(uniform(0.5, 1.0), -900 - static_cast<int>(bits() % 175));
        const double huge = std::ldexp(uniform(0.5, 1.0), 800 + static_cast<int>(bits() % 224));
        return (bits() & 1) != 0 ? TrigPair{sy * tiny, sx * huge} : TrigPair{sy * huge, sx * tiny};
    }
    }
}

void visitNextToOddQuarterPiMultiples(std::int64_t stride, const std::function<void(double)>& visit) {
    constexpr double quarterPi = 0x1.921fb54442d18p-1;
    // j pi/4 in double is within an ulp of the double nearest it up to 1.5 * 2^20.
    for (std::int64_t j = 5217;; j += 2 * stride) {  // the first odd j with j pi/4 above 2^12
        const double nearest = static_cast<double>(j) * quarterPi;
        if (!(nearest < 0x1.8p20)) {
            return;
        }
        for (std::int64_t step = -2; step <= 2; ++step) {
            const double x = nudged(nearest, step);
            if (x < 0x1.8p20) {
                visit(x);
            }
        }
    }
}
