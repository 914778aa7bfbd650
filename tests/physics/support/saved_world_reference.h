// The saved-world format and its checksum written out again from their description, word by
// word and byte by byte, independently of the library's code: tests build expected saved
// forms with it and forge ones the library must refuse.
#ifndef TESTS_PHYSICS_SAVED_WORLD_REFERENCE_H
#define TESTS_PHYSICS_SAVED_WORLD_REFERENCE_H

#include <cstdint>
#include <cstring>
#include <vector>

namespace reference {

using Bytes = std::vector<unsigned char>;

inline std::uint64_t wordAt(const Bytes& bytes, std::size_t offset) {
    std::uint64_t word = 0;
    for (int i = 0; i < 8; ++i)
        word |= static_cast<std::uint64_t>(bytes[offset + i]) << (8 * i);
    return word;
}

inline void putWord(Bytes& bytes, std::size_t offset, std::uint64_t word) {
    for (int i = 0; i < 8; ++i)
        bytes[offset + i] = static_cast<unsigned char>(word >> (8 * i));
}

inline void appendWord(Bytes& bytes, std::uint64_t word) {
    bytes.resize(bytes.size() + 8);
    putWord(bytes, bytes.size() - 8, word);
}

inline void appendDouble(Bytes& bytes, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    appendWord(bytes, bits);
}

inline std::uint64_t rotl(std::uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
}

// The xor of the high and low halves of the 128-bit product, from 32-bit pieces the long way.
inline std::uint64_t foldedProduct(std::uint64_t a, std::uint64_t b) {
    std::uint32_t pieces[4] = {};  // the product, 32 bits a piece, least significant first
    const std::uint64_t as[2] = {a & 0xffffffffu, a >> 32};
    const std::uint64_t bs[2] = {b & 0xffffffffu, b >> 32};
    for (int i = 0; i < 2; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < 2; ++j) {
            const std::uint64_t sum = as[i] * bs[j] + pieces[i + j] + carry;
            pieces[i + j] = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
        pieces[i + 2] = static_cast<std::uint32_t>(carry);
    }
    const std::uint64_t low = pieces[0] | static_cast<std::uint64_t>(pieces[1]) << 32;
    const std::uint64_t high = pieces[2] | static_cast<std::uint64_t>(pieces[3]) << 32;
    return high ^ low;
}

// The checksum of the first wordCount words of bytes.
inline std::uint64_t checksum(const Bytes& bytes, std::size_t wordCount) {
    std::uint64_t lanes[4] = {0x243f6a8885a308d3ull, 0x13198a2e03707344ull, 0xa4093822299f31d0ull,
                              0x082efa98ec4e6c89ull};
    for (std::size_t pair = 0; 2 * pair < wordCount; ++pair) {
        const std::uint64_t first = wordAt(bytes, 16 * pair);
        const std::uint64_t second = 2 * pair + 1 < wordCount ? wordAt(bytes, 16 * pair + 8) : 0;
        std::uint64_t& lane = lanes[pair % 4];
        lane = rotl(lane, 23) + foldedProduct(first ^ 0xa0761d6478bd642full, second ^ 0xe7037ed1a0b428dbull);
    }
    std::uint64_t h = wordCount;
    for (std::uint64_t lane : lanes)
        h = rotl((h ^ lane) * 0x9e3779b97f4a7c15ull, 29);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

// Puts the checksum of everything before the last eight bytes into them, as a save would.
inline void seal(Bytes& bytes) {
    putWord(bytes, bytes.size() - 8, checksum(bytes, (bytes.size() - 8) / 8));
}

// The header of a saved world of these counts: magic, version, size, counts.
inline Bytes header(std::int32_t bodyCount, std::int32_t linkCount, std::uint32_t version = 1) {
    const char magic[] = "ORVWORLDSAVE";
    Bytes bytes(magic, magic + 12);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>(version >> (8 * i)));
    appendWord(bytes, static_cast<std::uint64_t>(64 + 80 * static_cast<std::int64_t>(bodyCount) +
                                                 32 * static_cast<std::int64_t>(linkCount) + 8));
    appendWord(bytes, static_cast<std::uint32_t>(bodyCount) |
                          static_cast<std::uint64_t>(static_cast<std::uint32_t>(linkCount)) << 32);
    return bytes;
}

}  // namespace reference

#endif
