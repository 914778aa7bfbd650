// The saved world's byte order, little-endian on every machine, whatever the machine's own:
// a plain copy where the machine is little-endian itself, the bytes swapped where it is not.
#ifndef PHYSICS_LITTLE_ENDIAN_H
#define PHYSICS_LITTLE_ENDIAN_H

#include <cstdint>
#include <cstring>

#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__) && defined(__ORDER_BIG_ENDIAN__)
#define ORV_BIG_ENDIAN (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__)
#elif defined(_WIN32)
#define ORV_BIG_ENDIAN 0  // every Windows target is little-endian
#else
#error "the byte order of this compiler's target is not known"
#endif

inline std::uint64_t fromMachineOrder64(std::uint64_t value) {
#if ORV_BIG_ENDIAN
    return __builtin_bswap64(value);
#else
    return value;
#endif
}

inline std::uint64_t loadLittleEndian64(const unsigned char* bytes) {
    std::uint64_t value;
    std::memcpy(&value, bytes, sizeof value);
    return fromMachineOrder64(value);
}

inline std::uint32_t loadLittleEndian32(const unsigned char* bytes) {
    std::uint32_t value;
    std::memcpy(&value, bytes, sizeof value);
#if ORV_BIG_ENDIAN
    value = __builtin_bswap32(value);
#endif
    return value;
}

inline void storeLittleEndian64(unsigned char* bytes, std::uint64_t value) {
    value = fromMachineOrder64(value);
    std::memcpy(bytes, &value, sizeof value);
}

#endif
