// How the exports that read a double hand it back: exactly as stored, or a quiet NaN where
// there is nothing to read.
#ifndef PHYSICS_RETURNED_DOUBLE_H
#define PHYSICS_RETURNED_DOUBLE_H

#include <cstdint>
#include <cstring>
#include <limits>

// The 32-bit x86 calling convention returns a double in an x87 register, whose load turns a
// signalling NaN quiet and raises invalid, under the caller's x87 masks. Quieting it here
// gives the same bits without the load raising anything.
inline double returnedQuietly(double value) {
#if defined(__i386__) || defined(_M_IX86)
    constexpr std::uint64_t exponent = 0x7ff0000000000000ull;
    constexpr std::uint64_t quiet = 0x0008000000000000ull;
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if ((bits & exponent) == exponent && (bits & ~(exponent | (1ull << 63))) != 0) {
        bits |= quiet;
        std::memcpy(&value, &bits, sizeof value);
    }
#endif
    return value;
}

// No record or field to read: a quiet NaN spreads through the caller's arithmetic instead of
// passing for a value, and raises nothing when loaded.
inline double nothingToRead() {
    return std::numeric_limits<double>::quiet_NaN();
}

#endif
