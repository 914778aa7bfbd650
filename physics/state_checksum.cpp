#include "exact_arithmetic.h"

#include "state_checksum.h"

#include "little_endian.h"

namespace {

std::uint64_t rotateLeft(std::uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
}

// The xor of the two halves of the 128-bit product of a and b. Where the compiler has no
// 128-bit integer (32-bit targets), from four 32-bit products: the same bits.
std::uint64_t foldedProduct(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(product >> 64) ^ static_cast<std::uint64_t>(product);
#else
    const std::uint64_t aLow = a & 0xffffffffu, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xffffffffu, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t highHigh = aHigh * bHigh;
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xffffffffu) + (highLow & 0xffffffffu);
    const std::uint64_t low = (middle << 32) | (lowLow & 0xffffffffu);
    const std::uint64_t high = highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
    return high ^ low;
#endif
}

std::uint64_t takePair(std::uint64_t lane, std::uint64_t first, std::uint64_t second) {
    return rotateLeft(lane, 23) +
           foldedProduct(first ^ 0xa0761d6478bd642full, second ^ 0xe7037ed1a0b428dbull);
}

std::uint64_t takeLane(std::uint64_t h, std::uint64_t lane) {
    return rotateLeft((h ^ lane) * 0x9e3779b97f4a7c15ull, 29);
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

template <bool foldNaNs>
void StateChecksum::addWords(const unsigned char* bytes, std::size_t count) {
    const auto word = [bytes](std::size_t i) {
        const std::uint64_t bits = loadLittleEndian64(bytes + 8 * i);
        // A NaN: every exponent bit set and a mantissa that is not zero.
        return foldNaNs && (bits & 0x7fffffffffffffffull) > 0x7ff0000000000000ull ? 0x7ff8000000000000ull
                                                                                  : bits;
    };
    std::size_t i = 0;
    while (i < count && words_ % blockWords != 0) {
        pending_[words_ % blockWords] = word(i);
        ++words_;
        ++i;
        if (words_ % blockWords == 0) {
            for (int k = 0; k < 4; ++k)
                lanes_[k] = takePair(lanes_[k], pending_[2 * k], pending_[2 * k + 1]);
        }
    }
    // Whole blocks, the lanes in registers.
    std::uint64_t l0 = lanes_[0], l1 = lanes_[1], l2 = lanes_[2], l3 = lanes_[3];
    for (; i + blockWords <= count; i += blockWords) {
        l0 = takePair(l0, word(i), word(i + 1));
        l1 = takePair(l1, word(i + 2), word(i + 3));
        l2 = takePair(l2, word(i + 4), word(i + 5));
        l3 = takePair(l3, word(i + 6), word(i + 7));
        words_ += blockWords;
    }
    lanes_[0] = l0, lanes_[1] = l1, lanes_[2] = l2, lanes_[3] = l3;
    for (; i < count; ++i) {
        pending_[words_ % blockWords] = word(i);
        ++words_;
    }
}

template void StateChecksum::addWords<false>(const unsigned char*, std::size_t);
template void StateChecksum::addWords<true>(const unsigned char*, std::size_t);

std::uint64_t StateChecksum::value() const {
    std::uint64_t lanes[4] = {lanes_[0], lanes_[1], lanes_[2], lanes_[3]};
    const std::size_t pending = static_cast<std::size_t>(words_ % blockWords);
    for (std::size_t k = 0; 2 * k < pending; ++k) {
        const std::uint64_t second = 2 * k + 1 < pending ? pending_[2 * k + 1] : 0;
        lanes[k] = takePair(lanes[k], pending_[2 * k], second);
    }
    std::uint64_t h = words_;
    for (const std::uint64_t lane : lanes)
        h = takeLane(h, lane);
    return finish(h);
}
