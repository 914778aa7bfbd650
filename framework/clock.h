// The platform clock as the framework reads it: the high-resolution counter when its rate could
// be read, else the tick count. The frame loop times frames with it; a program times its own
// work (a physics step, for its figures) with the same two calls, and so gets the loop's guards
// for a missing or zero-rate counter and for the tick count's wrap.
#ifndef FRAMEWORK_CLOCK_H
#define FRAMEWORK_CLOCK_H

#include <cstdint>

// The clock source, read once at program initialisation by readClockSource().
extern std::int64_t counterFrequency;  // counts per second of the high-resolution counter
extern bool hasPerformanceCounter;     // 0 or 1: the counter's frequency could be read

// Queries the counter's frequency into the two globals above.
void readClockSource();

// The float nearest to counts / countsPerSecond (halfway cases to even), computed exactly for
// every count and every positive rate: the clock's seconds, rounded once. 0 for a rate that
// is not positive.
float secondsFromCounts(std::int64_t counts, std::int64_t countsPerSecond);

// One sample of the platform clock: its seconds as the frame loop stores them, and the raw
// reading that elapsed times are measured between.
struct ClockReading {
    float seconds;        // seconds of the clock's value, rounded once to float; with a counter
                          // of rate 0 or less, what the division gives (an infinity or NaN)
    std::int64_t counts;  // counter counts, or tick-count milliseconds (0 to 2^32 - 1)
};

// Reads the counter when hasPerformanceCounter is set, else the tick count.
ClockReading readClock();

// Seconds from reading `from` to reading `to` of the same clock, exact until rounded once:
// the counter's difference in 64 bits, the tick count's in unsigned 32 bits, so that its wrap
// every 49.7 days costs nothing. 0 for a counter whose rate is not positive.
float elapsedSeconds(std::int64_t from, std::int64_t to);

#endif
