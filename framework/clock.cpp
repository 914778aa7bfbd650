#include "framework/clock.h"

#include <cmath>

#include "framework/platform.h"

namespace {

// Milliseconds per second of the tick count.
constexpr std::int64_t ticksPerSecond = 1000;

}  // namespace

// Long division of the magnitude, bit by bit, until the quotient's 24 bits and one more are
// known; whatever remains decides a halfway case. No step can overflow: the remainder stays
// below the rate, which is below 2^63.
float secondsFromCounts(std::int64_t counts, std::int64_t countsPerSecond) {
    if (countsPerSecond <= 0 || counts == 0) return 0.0f;
    const bool negative = counts < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(counts) : static_cast<std::uint64_t>(counts);
    const auto rate = static_cast<std::uint64_t>(countsPerSecond);
    std::uint64_t bits = magnitude / rate;  // the quotient's leading bits; value = bits x 2^exponent
    std::uint64_t remainder = magnitude % rate;
    int exponent = 0;
    bool sticky = false;                                    // a non-zero part below the bits kept
    constexpr std::uint64_t kept = std::uint64_t{1} << 25;  // 24 bits of significand and a rounding bit
    if (bits >= kept) {
        while (bits >= kept) {
            sticky = sticky || (bits & 1) != 0;
            bits >>= 1;
            ++exponent;
        }
        sticky = sticky || remainder != 0;
    } else {
        while (bits < kept / 2) {
            remainder <<= 1;
            bits <<= 1;
            if (remainder >= rate) {
                remainder -= rate;
                bits |= 1;
            }
            --exponent;
        }
        sticky = remainder != 0;
    }
    std::uint64_t significand = bits >> 1;
    if ((bits & 1) != 0 && (sticky || (significand & 1) != 0)) ++significand;
    const float value = std::ldexp(static_cast<float>(significand), exponent + 1);
    return negative ? -value : value;
}

void readClockSource() {
    LARGE_INTEGER frequency = {};
    hasPerformanceCounter = QueryPerformanceFrequency(&frequency) != FALSE;
    counterFrequency = frequency.QuadPart;
}

ClockReading readClock() {
    if (hasPerformanceCounter) {
        LARGE_INTEGER count;
        QueryPerformanceCounter(&count);
        if (counterFrequency <= 0) {
            // Not a rate to divide by: what the division gives (an infinity or NaN).
            return {static_cast<float>(static_cast<long double>(count.QuadPart) /
                                       static_cast<long double>(counterFrequency)),
                    count.QuadPart};
        }
        return {secondsFromCounts(count.QuadPart, counterFrequency), count.QuadPart};
    }
    const std::uint32_t ticks = GetTickCount();
    return {secondsFromCounts(ticks, ticksPerSecond), ticks};
}

float elapsedSeconds(std::int64_t from, std::int64_t to) {
    if (hasPerformanceCounter) {
        const auto counts =
            static_cast<std::int64_t>(static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from));
        return secondsFromCounts(counts, counterFrequency);
    }
    return secondsFromCounts(static_cast<std::uint32_t>(to - from), ticksPerSecond);
}
