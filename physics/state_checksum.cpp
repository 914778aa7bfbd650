#include "state_checksum.h"

#include "little_endian.h"

namespace {

constexpr std::uint64_t multiplier = 0x9e3779b97f4a7c15ull;

std::uint64_t take(std::uint64_t lane, std::uint64_t word) {
    const std::uint64_t product = (lane ^ word) * multiplier;
    return (product << 29) | (product >> 35);
}

// Spreads every bit of the folded lanes over the whole result; a bijection.
std::uint64_t finish(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 33;
    return h;
}

}  // namespace

void StateChecksum::add(const unsigned char* bytes, std::size_t count) {
    std::size_t i = 0;
    while (i < count && words_ % 4 != 0) {
        pending_[words_ % 4] = loadLittleEndian64(bytes + 8 * i);
        ++words_;
        ++i;
        if (words_ % 4 == 0) {
            for (int k = 0; k < 4; ++k) {
                lanes_[k] = take(lanes_[k], pending_[k]);
            }
        }
    }
    // Whole blocks, the lanes in registers.
    std::uint64_t l0 = lanes_[0], l1 = lanes_[1], l2 = lanes_[2], l3 = lanes_[3];
    for (; i + 4 <= count; i += 4) {
        const unsigned char* block = bytes + 8 * i;
        l0 = take(l0, loadLittleEndian64(block));
        l1 = take(l1, loadLittleEndian64(block + 8));
        l2 = take(l2, loadLittleEndian64(block + 16));
        l3 = take(l3, loadLittleEndian64(block + 24));
        words_ += 4;
    }
    lanes_[0] = l0, lanes_[1] = l1, lanes_[2] = l2, lanes_[3] = l3;
    for (; i < count; ++i) {
        pending_[words_ % 4] = loadLittleEndian64(bytes + 8 * i);
        ++words_;
    }
}

std::uint64_t StateChecksum::value() const {
    std::uint64_t lanes[4] = {lanes_[0], lanes_[1], lanes_[2], lanes_[3]};
    for (std::uint64_t k = 0; k < words_ % 4; ++k) {
        lanes[k] = take(lanes[k], pending_[k]);
    }
    std::uint64_t h = words_;
    for (const std::uint64_t lane : lanes) {
        h = take(h, lane);
    }
    return finish(h);
}
