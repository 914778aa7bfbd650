#include "framework/random_sequence.h"

// The low bits of such a generator repeat with short periods (bit 0 alternates), so a draw
// uses the high ones.
std::uint32_t RandomSequence::below(std::uint32_t range) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % range;
}
