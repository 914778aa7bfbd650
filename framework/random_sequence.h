// A seeded sequence of whole numbers, the same on every run and every build, so that a
// program's world depends only on its input: a linear congruential generator whose state
// becomes state x 1664525 + 1013904223 (modulo 2^32) at each draw.
#ifndef FRAMEWORK_RANDOM_SEQUENCE_H
#define FRAMEWORK_RANDOM_SEQUENCE_H

#include <cstdint>

struct RandomSequence {
    std::uint32_t state = 1;  // the generator's last value; before the first draw, the seed

    // Advances the state and returns a whole number from 0 to range - 1: the state's top 24
    // bits (state >> 8) modulo range, so ranges up to 2^24 are covered. range is at least 1.
    std::uint32_t below(std::uint32_t range);
};

#endif
