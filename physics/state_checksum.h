// The checksum of a saved world, and so its state hash: a 64-bit value over the saved form's
// 64-bit little-endian words. Word i goes to lane i mod 4; each lane takes a word by
//   lane = rotl64((lane ^ word) * 0x9e3779b97f4a7c15, 29)
// from the seeds below; the value folds the word count and the four lanes the same way and
// ends in a finaliser that spreads every bit over the whole result. Every step is a bijection
// of the lane for a fixed word and of the word for a fixed lane, so changing any one word (any
// single-bit flip among them) changes the checksum. Four lanes keep four multiplies in flight.
#ifndef PHYSICS_STATE_CHECKSUM_H
#define PHYSICS_STATE_CHECKSUM_H

#include <cstddef>
#include <cstdint>

class StateChecksum {
public:
    // Takes count words of 8 little-endian bytes each, from bytes.
    void add(const unsigned char* bytes, std::size_t count);
    // The checksum of every word taken so far; taking more afterwards is still allowed.
    std::uint64_t value() const;

private:
    std::uint64_t lanes_[4] = {0x243f6a8885a308d3ull, 0x13198a2e03707344ull, 0xa4093822299f31d0ull,
                               0x082efa98ec4e6c89ull};  // hexadecimal digits of pi
    std::uint64_t pending_[4] = {};                     // words of a block not yet full
    std::uint64_t words_ = 0;                           // words taken
};

#endif
