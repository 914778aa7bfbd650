// The saved world's byte order, little-endian on every machine, whatever the machine's own.
// Written with shifts, which compilers turn into plain loads and stores where the machine is
// little-endian itself.
#ifndef PHYSICS_LITTLE_ENDIAN_H
#define PHYSICS_LITTLE_ENDIAN_H

#include <cstdint>

inline std::uint64_t loadLittleEndian64(const unsigned char* bytes) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

inline std::uint32_t loadLittleEndian32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

inline void storeLittleEndian64(unsigned char* bytes, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

#endif
