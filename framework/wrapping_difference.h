// Differences of 32-bit signed values as the 32-bit target computes them: the pointer in
// window pixels (framework/pointer.h) and the demo's sprite corners.
#ifndef FRAMEWORK_WRAPPING_DIFFERENCE_H
#define FRAMEWORK_WRAPPING_DIFFERENCE_H

#include <cstdint>

// a - b in 32-bit two's complement: wraps around instead of overflowing.
inline std::int32_t wrappingDifference(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

#endif
