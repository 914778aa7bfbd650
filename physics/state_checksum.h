// The checksum of a saved world, and so its state hash: a 64-bit value over the saved form's
// 64-bit little-endian words, taken two at a time. Pair j, words w[2j] and w[2j+1] (a last
// odd word pairs with 0), goes to lane j mod 4, each lane starting from its seed below:
//   lane = rotl64(lane, 23) + fold(mul128(w[2j] ^ 0xa0761d6478bd642f, w[2j+1] ^ 0xe7037ed1a0b428db))
// where mul128 is the full 128-bit product and fold the xor of its two halves. The value
// starts from the word count and takes each lane in turn by
//   h = rotl64((h ^ lane) * 0x9e3779b97f4a7c15, 29)
// then spreads every bit over the whole result. The rotation keeps every earlier word in a
// lane; one multiply covers two words and four lanes keep the multiplies in flight, so that
// the checksum costs little beside copying the bytes. A change of the bytes goes unnoticed
// with a chance of about one in 2^64.
#ifndef PHYSICS_STATE_CHECKSUM_H
#define PHYSICS_STATE_CHECKSUM_H

#include <cstddef>
#include <cstdint>

class StateChecksum {
public:
    // Takes count words of 8 little-endian bytes each, from bytes.
    void add(const unsigned char* bytes, std::size_t count) { addWords<false>(bytes, count); }
    // The same with every word that is a NaN's bits taken as 0x7ff8000000000000 (the state
    // hash's words).
    void addFoldingNaNs(const unsigned char* bytes, std::size_t count) { addWords<true>(bytes, count); }
    // The checksum of every word taken so far; taking more afterwards is still allowed.
    std::uint64_t value() const;

private:
    template <bool foldNaNs>
    void addWords(const unsigned char* bytes, std::size_t count);

    static constexpr std::size_t blockWords = 8;  // two words for each of the four lanes
    std::uint64_t lanes_[4] = {0x243f6a8885a308d3ull, 0x13198a2e03707344ull, 0xa4093822299f31d0ull,
                               0x082efa98ec4e6c89ull};  // hexadecimal digits of pi
    std::uint64_t pending_[blockWords] = {};            // words of a block not yet full
    std::uint64_t words_ = 0;                           // words taken
};

#endif
