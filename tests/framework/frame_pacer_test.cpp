// The frame pacer on the simulated clock: the waits it asks for after given frame times, with
// and without a high-resolution timer, and its deadlines over many frames.
#include "framework/frame_pacer.h"

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "framework/clock.h"
#include "framework/frame_loop.h"
#include "tests/framework/framework_fixture.h"

namespace {

constexpr std::int64_t millisecond = 1000000;  // nanoseconds

class FramePacerTest : public FrameworkTest {
protected:
    // One frame: its clock reading at the start, `work` of virtual time, then the pacer.
    void frame(std::int64_t work, float limit = 60.0f) {
        const std::int64_t start = readClock().counts;
        simulation::advanceTime(work);
        paceFrame(pacer, limit, start);
    }

    FramePacer pacer;
};

struct WaitCase {
    const char* name;
    std::int64_t frequency;          // counts per second; 0: no counter (the tick count)
    bool highResolutionTimer;        // 0 or 1: the system has one
    std::int64_t work;               // nanoseconds of the first frame
    std::vector<std::string> waits;  // the calls that wait, by hand from the period's deadline
};

void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string timer = "SetWaitableTimer(0x9001, ";

// At 60 per second the first deadline is 1/60 s after the frame's start, rounded up to a count:
// 166667 counts of 10 MHz. The timer takes 100 ns units rounded up, Sleep the nearest ms.
const WaitCase waitCases[] = {
    {"work_5ms_on_the_timer", 10000000, true, 5 * millisecond, {timer + "-116667, 0, 0x0, 0x0, 0)"}},
    {"no_work_on_the_timer", 10000000, true, 0, {timer + "-166667, 0, 0x0, 0x0, 0)"}},
    {"work_5ms_by_sleep", 10000000, false, 5 * millisecond, {"Sleep(12)"}},
    {"work_11ms_by_sleep", 10000000, false, 11 * millisecond, {"Sleep(6)"}},
    {"work_past_the_deadline", 10000000, true, 17 * millisecond, {}},
    // 3579545 Hz: the deadline is 59660 counts; 5 ms read as 17897 counts leave 41763,
    // 116671.25 units of 100 ns.
    {"work_5ms_on_an_odd_counter", 3579545, true, 5 * millisecond, {timer + "-116672, 0, 0x0, 0x0, 0)"}},
    // The tick count: a deadline of 17 ms (16.67 rounded up), 12 ms left.
    {"work_5ms_on_the_tick_count", 0, true, 5 * millisecond, {timer + "-120000, 0, 0x0, 0x0, 0)"}},
};

class PacerWaits : public FramePacerTest, public testing::WithParamInterface<WaitCase> {};

TEST_P(PacerWaits, WaitOnlyWhatRemainsOfThePeriod) {
    const WaitCase& c = GetParam();
    simulation::setCounterFrequency(c.frequency, c.frequency > 0);
    simulation::setHighResolutionTimer(c.highResolutionTimer);
    readClockSource();

    frame(c.work);

    std::vector<std::string> waits = simulation::named("SetWaitableTimer");
    for (const std::string& line : simulation::named("Sleep"))
        waits.push_back(line);
    EXPECT_EQ(waits, c.waits);
}

INSTANTIATE_TEST_SUITE_P(FramePacerTest, PacerWaits, testing::ValuesIn(waitCases),
                         [](const testing::TestParamInfo<WaitCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FramePacerTest, AsksForAHighResolutionTimerOnceAndWaitsOnIt) {
    frame(5 * millisecond);
    frame(5 * millisecond);

    EXPECT_EQ(simulation::named("CreateWaitableTimerExW"),
              (std::vector<std::string>{"CreateWaitableTimerExW(0x0, 0x0, 0x2, 0x1f0003)"}));
    EXPECT_EQ(simulation::named("WaitForSingleObject"),
              (std::vector<std::string>(2, "WaitForSingleObject(0x9001, 0xffffffff)")));
    EXPECT_TRUE(simulation::named("Sleep").empty());
    EXPECT_EQ(simulation::time(), 33333400) << "the second deadline, 333334 counts of 100 ns";
}

// Sleep wakes up to half a millisecond early or late; the next frame's deadline is counted from
// the first frame, so the difference is made up there: 12 ms (to 17), 11 ms (22 to 33.33),
// 12 ms (38 to 50).
TEST_F(FramePacerTest, WhatASleepRoundsOffIsMadeUpByTheNextFrame) {
    simulation::setHighResolutionTimer(false);
    for (int i = 0; i < 3; ++i)
        frame(5 * millisecond);

    EXPECT_EQ(simulation::named("Sleep"), (std::vector<std::string>{"Sleep(12)", "Sleep(11)", "Sleep(12)"}));
    EXPECT_EQ(simulation::time(), 50 * millisecond);
}

// Late by less than a period: no wait, and the next frame keeps to the schedule (20 ms of work,
// then a frame from 20 to 25 ms waits until 33.3334 ms). Late by a whole period or more: the
// schedule starts again from that frame's end (40 ms, so the next waits until 56.6667 ms).
TEST_F(FramePacerTest, ALateFrameDoesNotHurryTheNextPastOnePeriod) {
    frame(20 * millisecond);
    frame(5 * millisecond);
    EXPECT_EQ(simulation::named("SetWaitableTimer"),
              (std::vector<std::string>{timer + "-83334, 0, 0x0, 0x0, 0)"}));
    EXPECT_EQ(simulation::time(), 333334 * 100);

    FramePacer fresh;
    pacer = fresh;
    simulation::setTime(0);
    frame(40 * millisecond);
    frame(5 * millisecond);
    EXPECT_EQ(simulation::named("SetWaitableTimer").back(), timer + "-116667, 0, 0x0, 0x0, 0)");
    EXPECT_EQ(simulation::time(), (400000 + 166667) * 100);
}

struct DriftCase {
    const char* name;
    bool highResolutionTimer;  // 0 or 1
    std::int64_t tolerance;    // nanoseconds the last frame may end from its deadline
};

void PrintTo(const DriftCase& c, std::ostream* out) {
    *out << c.name;
}

class PacerDrift : public FramePacerTest, public testing::WithParamInterface<DriftCase> {};

// 10,000 frames of 0 to 15 ms of work each end at the 10,000th deadline, 1666666667 counts
// (166.67 s) after the first frame's start: within one count on the timer (the counter reads
// whole counts, the work takes any nanoseconds), within half a millisecond by Sleep, however
// the rounding fell frame by frame.
TEST_P(PacerDrift, TenThousandFramesEndAtTheirDeadline) {
    simulation::setHighResolutionTimer(GetParam().highResolutionTimer);
    std::mt19937 random(29);
    std::uniform_int_distribution<std::int64_t> work(0, 15 * millisecond);
    for (int i = 0; i < 10000; ++i)
        frame(work(random));

    EXPECT_NEAR(static_cast<double>(simulation::time()), 166666666700.0,
                static_cast<double>(GetParam().tolerance));
}

INSTANTIATE_TEST_SUITE_P(FramePacerTest, PacerDrift,
                         testing::Values(DriftCase{"on_the_timer", true, 99},
                                         DriftCase{"by_sleep", false, millisecond / 2}),
                         [](const testing::TestParamInfo<DriftCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FramePacerTest, NoLimitWaitsForNothingAndANewLimitStartsAgain) {
    frame(5 * millisecond, 0.0f);
    frame(5 * millisecond, -1.0f);
    EXPECT_TRUE(simulation::named("SetWaitableTimer").empty());
    EXPECT_TRUE(simulation::named("CreateWaitableTimerExW").empty());

    frame(5 * millisecond, 60.0f);  // from 10 ms to 26.6667 ms
    frame(5 * millisecond, 50.0f);  // a schedule of its own from 26.6667: 20 ms later
    EXPECT_EQ(
        simulation::named("SetWaitableTimer"),
        (std::vector<std::string>{timer + "-116667, 0, 0x0, 0x0, 0)", timer + "-150000, 0, 0x0, 0x0, 0)"}));
}

// Without a rate to count with, the whole period; a period too long for a deadline (or a Sleep)
// the longest finite Sleep.
TEST_F(FramePacerTest, ACounterWithoutARateSleepsTheWholePeriod) {
    simulation::setCounterFrequency(0, true);
    readClockSource();

    frame(5 * millisecond);
    frame(5 * millisecond, 1e-9f);

    EXPECT_EQ(simulation::named("Sleep"), (std::vector<std::string>{"Sleep(16)", "Sleep(4294967294)"}));
}

TEST_F(FramePacerTest, APeriodOfYearsSleepsTheLongestFiniteSleep) {
    frame(5 * millisecond, 1e-12f);

    EXPECT_EQ(simulation::named("Sleep"), (std::vector<std::string>{"Sleep(4294967294)"}));
}

// In the loop: the pacer instead of the limiter, frame times of one period from the second
// frame on (5 ms of work each), and each run starting a schedule of its own.
TEST_F(FramePacerTest, TheFrameLoopPacesInsteadOfLimitingWhenChosen) {
    frameLoop().fpsLimit = 60.0f;
    frameLoop().framePacer = true;
    std::vector<float> frameTimes;
    frameLoop().onFrame = [](HWND) { simulation::advanceTime(5 * millisecond); };
    for (std::int64_t n = 1; n <= 4; ++n) {
        simulation::atFrame(n, [&frameTimes, n] {
            frameTimes.push_back(frameLoop().frameTime);
            if (n == 4) frameLoop().running = false;
        });
    }

    runFrameLoop();

    EXPECT_TRUE(simulation::named("Sleep").empty()) << "no limiter";
    EXPECT_EQ(simulation::named("SetWaitableTimer").size(), 4u);
    ASSERT_EQ(frameTimes.size(), 4u);
    EXPECT_EQ(frameTimes[0], 0.0f) << "the first frame starts at the loop's start";
    for (std::size_t i = 1; i < frameTimes.size(); ++i)
        EXPECT_NEAR(frameTimes[i], 1.0f / 60.0f, 1e-7f) << "frame " << i + 1;
}

}  // namespace
