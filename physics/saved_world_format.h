// The saved world's layout, format version 1. Every field is little-endian; every double is
// its exact IEEE bits; a link's three integer fields are saved as the doubles orvPhysicsGet
// returns for them, so that everything after the header is a double.
//
//   offset          bytes      field
//   0               12         magic: the ASCII letters ORVWORLDSAVE
//   12              4          format version, unsigned: 1
//   16              8          size of the whole saved world in bytes, checksum included
//   24              4          bodyCount, signed
//   28              4          linkCount, signed
//   32              32         damping, gravityState, gravityDirection, gravity
//   64              80 each    bodies in index order: x, y, group, radius, prevX, prevY, velX,
//                              velY, weight, userValue
//   64 + 80 b       32 each    links in index order: first, second, mode, length
//   size - 8        8          checksum (state_checksum.h) of every byte before it
#ifndef PHYSICS_SAVED_WORLD_FORMAT_H
#define PHYSICS_SAVED_WORLD_FORMAT_H

#include <cstdint>

namespace saved_world {

constexpr unsigned char magic[12] = {'O', 'R', 'V', 'W', 'O', 'R', 'L', 'D', 'S', 'A', 'V', 'E'};
constexpr std::uint32_t version = 1;
constexpr std::int64_t versionOffset = 12;
constexpr std::int64_t sizeOffset = 16;
constexpr std::int64_t countsOffset = 24;
constexpr std::int64_t factorsOffset = 32;
constexpr std::int64_t headerBytes = 64;
constexpr std::int64_t bodyBytes = 80;
constexpr std::int64_t linkBytes = 32;
constexpr std::int64_t checksumBytes = 8;

constexpr std::int64_t sizeFor(std::int64_t bodyCount, std::int64_t linkCount) {
    return headerBytes + bodyBytes * bodyCount + linkBytes * linkCount + checksumBytes;
}

}  // namespace saved_world

#endif
