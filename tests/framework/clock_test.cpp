// The platform clock as programs read it for their figures: the counter, or the tick count
// when the counter's rate cannot be read, and elapsed times exact at any uptime, across the
// tick count's wrap, and 0 rather than a NaN from a counter of rate 0.
#include "framework/clock.h"

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework_fixture.h"
#include "platform/simulation.h"

namespace {

constexpr std::int64_t nanosecondsPerMillisecond = 1000000;
constexpr std::int64_t day = 86400000 * nanosecondsPerMillisecond;  // nanoseconds

struct ClockCase {
    const char* name;
    std::int64_t frequency;  // counts per second that the counter reports
    bool frequencyRead;      // 0 or 1: its query succeeds
    std::int64_t start;      // nanoseconds of virtual time at the first reading
    std::int64_t duration;   // nanoseconds to the second reading
    const char* clockRead;   // the platform call that each reading makes
    float elapsed;           // seconds, by hand: the nearest float to the readings' difference
};

void PrintTo(const ClockCase& c, std::ostream* out) {
    *out << c.name;
}

class ClockTest : public FrameworkTest, public ::testing::WithParamInterface<ClockCase> {};

INSTANTIATE_TEST_SUITE_P(
    Sources, ClockTest,
    ::testing::Values(
        // 1.5 ms at 10 MHz: 15000 counts.
        ClockCase{"counter", 10000000, true, 0, 1500000, "QueryPerformanceCounter", 0.0015f},
        // A float of seconds since boot steps by 7.8 ms after a day; the counts' difference
        // does not.
        ClockCase{"counter_after_a_day", 10000000, true, day, 1500000, "QueryPerformanceCounter", 0.0015f},
        // Without the counter, whole milliseconds of the tick count: 0 ms, then 1 ms.
        ClockCase{"tick_count_without_a_counter", 10000000, false, 0, 1500000, "GetTickCount", 0.001f},
        // From 2^32 - 1 ms the tick count wraps to 1 ms: 2 ms all the same.
        ClockCase{"tick_count_across_its_wrap", 10000000, false, 4294967295 * nanosecondsPerMillisecond,
                  2 * nanosecondsPerMillisecond, "GetTickCount", 0.002f},
        // A counter whose rate reads 0 gives no time, not the NaN of 0 / 0.
        ClockCase{"counter_of_rate_zero", 0, true, 0, 1500000, "QueryPerformanceCounter", 0.0f}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST_P(ClockTest, MeasuresTheTimeBetweenTwoReadings) {
    const ClockCase& c = GetParam();
    simulation::setCounterFrequency(c.frequency, c.frequencyRead);
    readClockSource();
    simulation::setTime(c.start);
    simulation::clearCalls();

    const ClockReading start = readClock();
    simulation::advanceTime(c.duration);
    const ClockReading end = readClock();

    EXPECT_EQ(elapsedSeconds(start.counts, end.counts), c.elapsed);
    EXPECT_EQ(simulation::calls(),
              (std::vector<std::string>{std::string(c.clockRead) + "()", std::string(c.clockRead) + "()"}));
}

using ClockReadingTest = FrameworkTest;

TEST_F(ClockReadingTest, HasItsCountsOverTheRateAsSeconds) {
    simulation::setCounterFrequency(10000000);
    readClockSource();
    simulation::setTime(day);

    const ClockReading reading = readClock();

    EXPECT_EQ(reading.counts, 864000000000);  // 86400 s at 10 MHz
    EXPECT_EQ(reading.seconds, 86400.0f);
}

TEST_F(ClockReadingTest, OfACounterOfRateZeroHasNoSeconds) {
    simulation::setCounterFrequency(0);
    readClockSource();
    simulation::setTime(day);

    EXPECT_TRUE(std::isnan(readClock().seconds)) << "0 counts / 0 counts per second";
}

}  // namespace
