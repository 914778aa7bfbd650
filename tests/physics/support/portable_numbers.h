// Random numbers that are the same on every platform: xorshift64*, a fixed sequence, with our
// own conversion to doubles (the standard distributions' are not fixed).
#ifndef TESTS_PHYSICS_PORTABLE_NUMBERS_H
#define TESTS_PHYSICS_PORTABLE_NUMBERS_H

#include <cstdint>

class PortableNumbers {
public:
    explicit PortableNumbers(std::uint64_t seed) : state_(seed) {}
    // Uniform in [low, high): 53 random bits.
    double uniform(double low, double high) {
        return low + (high - low) * (static_cast<double>(next() >> 11) * 0x1p-53);
    }
    std::int32_t below(std::int32_t count) {
        return static_cast<std::int32_t>(next() % static_cast<std::uint64_t>(count));
    }

private:
    std::uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 2685821657736338717ull;
    }
    std::uint64_t state_;
};

#endif
