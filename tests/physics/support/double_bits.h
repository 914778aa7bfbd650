// A double's bits, for checks that tell apart what == cannot: signed zeros, NaN payloads,
// quiet and signalling NaNs.
#ifndef TESTS_PHYSICS_DOUBLE_BITS_H
#define TESTS_PHYSICS_DOUBLE_BITS_H

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

inline std::uint64_t bitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline double fromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline bool isQuietNaN(double value) {
    const std::uint64_t quietBit = std::uint64_t{1} << 51;
    return std::isnan(value) && (bitsOf(value) & quietBit) != 0;
}

}  // namespace

#endif
