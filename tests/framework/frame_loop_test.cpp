// The frame loop on the simulated clock and queue: timing, FPS window, limiter, message pump.
#include "framework/frame_loop.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <mpfr.h>

#include "framework/input_state.h"
#include "limiter_cases.h"
#include "tests/framework/framework_fixture.h"

namespace {

using limiter::millisecond;  // nanoseconds

std::vector<HWND> framesSeen;  // the window handed to each onFrame call

void recordFrame(HWND window) {
    framesSeen.push_back(window);
}

// Ends the loop at the n-th frame's callback; the rest of that frame still runs.
void stopAtFrame(std::int64_t n) {
    simulation::atFrame(n, [] { frameLoop().onFrame = [](HWND) { frameLoop().running = false; }; });
}

// Each frame does `work` of virtual time after its clock read, like a frame's own work.
void workEachFrame(std::int64_t work) {
    for (std::int64_t frame = 1; frame <= 100; ++frame)
        simulation::atFrame(frame, [work] { simulation::advanceTime(work); });
}

class FrameLoopTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        framesSeen.clear();
    }
};

TEST_F(FrameLoopTest, OneLimitedFrameMakesTheseCallsInOrder) {
    frameLoop().fpsLimit = 30.0f;
    simulation::atCall("QueryPerformanceCounter", 2, [] { simulation::advanceTime(5 * millisecond); });
    stopAtFrame(1);

    EXPECT_TRUE(runFrameLoop());

    EXPECT_EQ(simulation::calls(), (std::vector<std::string>{
                                       "QueryPerformanceCounter()",
                                       "PeekMessageA(0x0, 0, 0, 0x1)",
                                       "QueryPerformanceCounter()",
                                       "GetCursorPos()",
                                       "Sleep(33)",
                                   }));
    EXPECT_FLOAT_EQ(frameLoop().frameTime, 0.005f);
    EXPECT_EQ(frameLoop().sleepTime, 33.328335f);
    EXPECT_TRUE(frameLoop().running) << "set back for the next run";
}

class Limiter : public FrameLoopTest, public testing::WithParamInterface<limiter::Case> {};

TEST_P(Limiter, SleepsTheWholePeriodInMillisecondsOnlyWhenAboveZero) {
    const limiter::Case& c = GetParam();
    frameLoop().fpsLimit = c.fpsLimit;
    simulation::atCall("QueryPerformanceCounter", 2, [&c] { simulation::advanceTime(c.work); });
    stopAtFrame(1);

    runFrameLoop();

    EXPECT_FLOAT_EQ(frameLoop().sleepTime, c.sleepTime);
    EXPECT_EQ(simulation::named("Sleep"), c.sleeps);
}

INSTANTIATE_TEST_SUITE_P(FrameLoopTest, Limiter, testing::ValuesIn(limiter::cases));

TEST_F(FrameLoopTest, FirstFrameTimeRunsFromTheLoopStart) {
    simulation::setTime(1000 * millisecond);
    simulation::atCall("QueryPerformanceCounter", 2, [] { simulation::advanceTime(250 * millisecond); });
    stopAtFrame(1);

    runFrameLoop();

    EXPECT_EQ(frameLoop().currentTime, 1.25f) << "the clock's value, not time since the start";
    EXPECT_EQ(frameLoop().previousTime, 1.25f);
    EXPECT_EQ(frameLoop().frameTime, 0.25f);
}

TEST_F(FrameLoopTest, FrameTimeIncludesThePreviousSleepAndMessages) {
    const HWND window = makeWindow();
    frameLoop().fpsLimit = 100.0f;  // 10 ms sleeps
    simulation::atFrame(1, [window] { simulation::post(window, WM_KEYDOWN, 'A', 0); });
    simulation::atCall("DispatchMessageA", 1, [] { simulation::advanceTime(2 * millisecond); });
    stopAtFrame(2);

    runFrameLoop();

    EXPECT_FLOAT_EQ(frameLoop().frameTime, 0.012f);
}

struct FpsWindowCase {
    const char* name;
    std::int64_t frameTime;  // nanoseconds of the one frame
    float fps;
    std::uint32_t frameCount;
    float fpsTime;  // seconds
};

void PrintTo(const FpsWindowCase& c, std::ostream* out) {
    *out << c.name;
}

class FpsWindow : public FrameLoopTest, public testing::WithParamInterface<FpsWindowCase> {};

TEST_P(FpsWindow, ClosesAtOneSecondExactly) {
    const FpsWindowCase& c = GetParam();
    simulation::atCall("QueryPerformanceCounter", 2, [&c] { simulation::advanceTime(c.frameTime); });
    stopAtFrame(1);

    runFrameLoop();

    EXPECT_EQ(frameLoop().fps, c.fps);
    EXPECT_EQ(frameLoop().frameCount, c.frameCount);
    EXPECT_EQ(frameLoop().fpsTime, c.fpsTime);
}

INSTANTIATE_TEST_SUITE_P(FrameLoopTest, FpsWindow,
                         testing::Values(FpsWindowCase{"exactly 1.0 s", 1000 * millisecond, 1.0f, 0, 0.0f},
                                         FpsWindowCase{"0.999 s", 999 * millisecond, 0.0f, 1, 0.999f}));

TEST_F(FrameLoopTest, ThirtyFramesOverOnePointZeroTwoSeconds) {
    simulation::atCall("QueryPerformanceCounter", 2, [] { simulation::advanceTime(34 * millisecond); });
    workEachFrame(34 * millisecond);
    simulation::atFrame(29, [] {
        EXPECT_EQ(frameLoop().fps, 0.0f) << "window still open after 29 frames";
        EXPECT_EQ(frameLoop().frameCount, 29u);
    });
    stopAtFrame(30);

    runFrameLoop();

    EXPECT_NEAR(frameLoop().fps, 30.0 / 1.02, 1e-3);
    EXPECT_EQ(frameLoop().frameCount, 0u);
    EXPECT_EQ(frameLoop().fpsTime, 0.0f);
}

// Past 2^24 ms (under five hours of uptime) a tick count is no longer exact as a float, so
// the count has to be divided before it is rounded; past 2^31 ms it must still read as
// unsigned. The expected seconds are the nearest floats to the exact quotients; the frame
// time is the 16 ms between the two tick counts, not the difference of the stepped floats
// (0.015625, or 0.25 past 2^31 ms).
struct TickCase {
    const char* name;
    std::int64_t startTicks;  // milliseconds at the loop's start; the frame comes 16 later
    float currentTime;        // seconds
    float frameTime;          // seconds
};

void PrintTo(const TickCase& c, std::ostream* out) {
    *out << c.name;
}

class TickCount : public FrameLoopTest, public testing::WithParamInterface<TickCase> {};

TEST_P(TickCount, StandsInWithoutACounter) {
    const TickCase& c = GetParam();
    simulation::setCounterFrequency(0, false);
    readClockSource();
    ASSERT_FALSE(hasPerformanceCounter);
    simulation::setTime(c.startTicks * millisecond);
    // The part of a millisecond is not seen: ticks are whole milliseconds.
    simulation::atCall("GetTickCount", 2, [] { simulation::advanceTime(16 * millisecond + 999999); });
    stopAtFrame(1);

    runFrameLoop();

    EXPECT_EQ(simulation::callCount("QueryPerformanceCounter"), 0);
    EXPECT_EQ(frameLoop().currentTime, c.currentTime);
    EXPECT_EQ(frameLoop().frameTime, c.frameTime);
}

INSTANTIATE_TEST_SUITE_P(FrameLoopTest, TickCount,
                         testing::Values(TickCase{"past 2^24 ms", 16777203, 16777.21875f, 0.016f},
                                         TickCase{"a day", 86400004, 86400.0234375f, 0.016f},
                                         TickCase{"past 2^31 ms", 3000000120, 3000000.25f, 0.016f}));

std::uint32_t bitsOf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Expected: the exact quotient count / frequency rounded once to the nearest float. In the
// processor-clock case the quotient lies within one part in 2^55 of the midpoint between two
// floats, so a division in double (rounded twice) or in float gives the other one.
struct CounterCase {
    const char* name;
    std::int64_t frequency;  // counts per second
    std::int64_t time;       // nanoseconds of the clock at the frame
    std::int64_t count;      // counts the counter reads then
    float currentTime;       // seconds
};

void PrintTo(const CounterCase& c, std::ostream* out) {
    *out << c.name;
}

class Counter : public FrameLoopTest, public testing::WithParamInterface<CounterCase> {};

TEST_P(Counter, IsDividedByItsFrequency) {
    const CounterCase& c = GetParam();
    simulation::setCounterFrequency(c.frequency);
    readClockSource();
    EXPECT_EQ(counterFrequency, c.frequency);
    simulation::setTime(c.time);
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    ASSERT_EQ(count.QuadPart, c.count);
    stopAtFrame(1);

    runFrameLoop();

    EXPECT_EQ(bitsOf(frameLoop().currentTime), bitsOf(c.currentTime));
}

INSTANTIATE_TEST_SUITE_P(FrameLoopTest, Counter,
                         testing::Values(CounterCase{"power-management timer", 3579545, 2500 * millisecond,
                                                     8948862, 0x1.3ffffep+1f},
                                         CounterCase{"processor clock", 2893437207, 4555746317, 13181765899,
                                                     0x1.23915ap+2f}));

// The samples keep their meaning, seconds of the clock as floats, and step by 7.8 ms after a
// day; the frame time is measured between the counter's readings and stays exact.
TEST_F(FrameLoopTest, AfterADaySamplesStepByEightMillisecondsAndFrameTimesStayExact) {
    simulation::setTime(86400LL * 1000 * millisecond);
    simulation::atCall("QueryPerformanceCounter", 2, [] { simulation::advanceTime(5 * millisecond); });
    stopAtFrame(1);

    runFrameLoop();

    EXPECT_EQ(frameLoop().currentTime, 86400.0078125f) << "the float nearest to 86400.005";
    EXPECT_EQ(frameLoop().previousTime, 86400.0078125f);
    EXPECT_EQ(frameLoop().frameTime, 0.005f);
}

// Frames on a clock that has run for a long time: each frame time within a microsecond of
// the virtual time between the two clock reads, and the FPS window's figure that of the true
// frame times. A float of seconds of the clock steps by 0.24 ms after an hour and by 125 ms
// after twelve days, which the difference of two samples would show.
struct UptimeCase {
    const char* name;
    std::int64_t start;      // nanoseconds of the clock when the loop starts
    std::int64_t frequency;  // counts per second; 0: no counter, the tick count stands in
    std::int64_t work;       // nanoseconds each frame adds after its clock read (every third: twice)
};

void PrintTo(const UptimeCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<float> frameTimesSeen;  // seconds: frameTime as each onFrame call saw it

class Uptime : public FrameLoopTest, public testing::WithParamInterface<UptimeCase> {};

TEST_P(Uptime, FrameTimesStayWithinAMicrosecondOfTheTruth) {
    const UptimeCase& c = GetParam();
    simulation::setCounterFrequency(c.frequency, c.frequency != 0);
    readClockSource();
    simulation::setTime(c.start);
    constexpr int frames = 150;
    std::vector<std::int64_t> readAt{c.start};  // nanoseconds: the loop's clock read, then each frame's
    for (int n = 1; n <= frames; ++n) {
        simulation::atFrame(n, [n, &c, &readAt] {
            readAt.push_back(simulation::time());
            simulation::advanceTime(n % 3 == 0 ? 2 * c.work : c.work);
        });
    }
    frameTimesSeen.clear();
    frameLoop().onFrame = [](HWND) { frameTimesSeen.push_back(frameLoop().frameTime); };
    simulation::atFrame(frames, [] { frameLoop().running = false; });

    runFrameLoop();

    ASSERT_EQ(frameTimesSeen.size(), static_cast<std::size_t>(frames));
    double windowSum = 0.0;  // seconds: the FPS window's true frame times
    unsigned windowFrames = 0;
    double fps = 0.0;  // of the last window closed by the true frame times
    for (int n = 1; n <= frames; ++n) {
        const double truth = static_cast<double>(readAt[n] - readAt[n - 1]) / 1e9;
        EXPECT_NEAR(frameTimesSeen[n - 1], truth, 1e-6) << "frame " << n;
        windowSum += truth;
        windowFrames += 1;
        if (windowSum >= 1.0) {
            fps = windowFrames / windowSum;
            windowSum = 0.0;
            windowFrames = 0;
        }
    }
    ASSERT_GT(fps, 0.0) << "the frames close at least one FPS window";
    // Within what the window's float sum of about a hundred frame times may round away.
    EXPECT_NEAR(frameLoop().fps, fps, fps * 1e-5);
    EXPECT_EQ(frameLoop().frameCount, windowFrames);
    // The sample is still the clock's seconds as a float: within half a float step of the
    // true reading (and of the counter's resolution), or of the tick count's, which wraps.
    const std::int64_t last = readAt.back();
    const double exact = c.frequency != 0 ? static_cast<double>(last) / 1e9
                                          : static_cast<double>(last / millisecond % 4294967296LL) / 1e3;
    const double resolution = c.frequency != 0 ? 1.0 / c.frequency : 0.0;
    EXPECT_NEAR(frameLoop().currentTime, exact, std::ldexp(exact, -24) + resolution);
}

constexpr std::int64_t hour = 3600LL * 1000 * millisecond;
constexpr std::int64_t day = 24 * hour;
constexpr std::int64_t tickWrap = 4294967296LL * millisecond;  // 2^32 ms, 49.7 days

INSTANTIATE_TEST_SUITE_P(
    FrameLoopTest, Uptime,
    testing::Values(UptimeCase{"an hour, 10 MHz", hour, 10000000, 16666667},
                    UptimeCase{"twelve days, 10 MHz", 12 * day, 10000000, 16666667},
                    UptimeCase{"a hundred days, 10 MHz", 100 * day, 10000000, 16666667},
                    UptimeCase{"a hundred days, power-management timer", 100 * day, 3579545, 7000000},
                    UptimeCase{"a hundred days, processor clock", 100 * day, 2893437207, 10000333},
                    UptimeCase{"an hour, tick count", hour, 0, 16 * millisecond},
                    UptimeCase{"twelve days, tick count", 12 * day, 0, 16 * millisecond},
                    UptimeCase{"a hundred days, tick count", 100 * day, 0, 16 * millisecond},
                    UptimeCase{"across the tick count's wrap", tickWrap - 500 * millisecond, 0,
                               7 * millisecond}));

struct SecondsCase {
    const char* name;
    std::int64_t counts;
    std::int64_t countsPerSecond;
    float seconds;  // the float nearest to the quotient, halfway cases to the even one
};

void PrintTo(const SecondsCase& c, std::ostream* out) {
    *out << c.name;
}

class SecondsFromCounts : public testing::TestWithParam<SecondsCase> {};

TEST_P(SecondsFromCounts, RoundsTheExactQuotientOnce) {
    const SecondsCase& c = GetParam();
    EXPECT_EQ(bitsOf(secondsFromCounts(c.counts, c.countsPerSecond)), bitsOf(c.seconds))
        << secondsFromCounts(c.counts, c.countsPerSecond) << " for " << c.seconds;
}

constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();

INSTANTIATE_TEST_SUITE_P(
    FrameLoopTest, SecondsFromCounts,
    testing::Values(SecondsCase{"nothing", 0, 10000000, 0.0f},
                    SecondsCase{"whole seconds", 30000000, 10000000, 3.0f},
                    SecondsCase{"a tick count's 16 ms", 16, 1000, 0.016f},
                    SecondsCase{"a third", 1, 3, 0x1.555556p-2f},
                    SecondsCase{"less a third", -1, 3, -0x1.555556p-2f},
                    SecondsCase{"halfway, the even one below", 16777217, 1, 16777216.0f},
                    SecondsCase{"halfway, the even one above", 16777219, 1, 16777220.0f},
                    SecondsCase{"halfway after dividing", 16777217LL * 3, 3, 16777216.0f},
                    SecondsCase{"just below halfway", 33554433, 2, 16777216.0f},
                    SecondsCase{"just above halfway", 33554435, 2, 16777218.0f},
                    SecondsCase{"past halfway by the last remainder", 3 * 16777217LL + 1, 3, 16777218.0f},
                    SecondsCase{"the processor-clock case", 13181765899, 2893437207, 0x1.23915ap+2f},
                    SecondsCase{"the largest count", largest, 1, 0x1p63f},
                    SecondsCase{"the most negative count", smallest, 1, -0x1p63f},
                    SecondsCase{"the largest rate", 1, largest, 0x1p-63f}, SecondsCase{"no rate", 5, 0, 0.0f},
                    SecondsCase{"a negative rate", 5, -1, 0.0f}));

// Against MPFR's correctly rounded division, on counts and rates of every size and on
// quotients at, just below and just above the midpoint between two floats.
TEST(SecondsFromCountsAgainstMpfr, AgreesBitForBit) {
    std::mt19937_64 random(20261221);
    mpfr_t counts, rate, quotient;
    mpfr_inits2(64, counts, rate, nullptr);
    mpfr_init2(quotient, 24);
    int checked = 0;
    auto check = [&](std::int64_t n, std::int64_t d) {
        mpfr_set_sj(counts, n, MPFR_RNDN);
        mpfr_set_sj(rate, d, MPFR_RNDN);
        mpfr_div(quotient, counts, rate, MPFR_RNDN);
        const float expected = mpfr_get_flt(quotient, MPFR_RNDN);
        ASSERT_EQ(bitsOf(secondsFromCounts(n, d)), bitsOf(expected)) << n << " / " << d;
        ++checked;
    };
    for (int i = 0; i < 100000; ++i) {
        const auto n = static_cast<std::int64_t>(random() >> (random() % 64));
        const auto d = static_cast<std::int64_t>((random() >> 1) >> (random() % 63));
        check(i % 2 == 0 ? n : -n, d == 0 ? 1 : d);
    }
    for (int i = 0; i < 30000; ++i) {
        // The midpoint s x 2^-e with s odd of 25 bits, as counts / rate with both scaled by t.
        const std::int64_t s = static_cast<std::int64_t>((random() & 0xFFFFFF) | 0x1000000) | 1;
        const int e = static_cast<int>(random() % 31);
        const std::int64_t t = static_cast<std::int64_t>(random() % (1 << 20)) + 1;
        for (std::int64_t off : {-1, 0, 1})
            check(s * t + off, t << e);
    }
    mpfr_clears(counts, rate, quotient, nullptr);
    EXPECT_EQ(checked, 190000);
}

// A counter whose rate reads 0 (its query still succeeding) gives what dividing by it gives,
// here 0 / 0, rather than stopping the program on an integer division.
TEST_F(FrameLoopTest, ACounterRateOfZeroGivesNotANumber) {
    simulation::setCounterFrequency(0, true);
    readClockSource();
    ASSERT_TRUE(hasPerformanceCounter);
    simulation::setTime(5000 * millisecond);
    stopAtFrame(2);

    EXPECT_TRUE(runFrameLoop());

    EXPECT_TRUE(std::isnan(frameLoop().currentTime));
    EXPECT_TRUE(std::isnan(frameLoop().frameTime));
}

// A negative rate, which no counter has, still divides as written: the samples and their
// float difference.
TEST_F(FrameLoopTest, ANegativeCounterRateGivesTheSamplesFloatDifference) {
    simulation::setCounterFrequency(-10000000, true);
    readClockSource();
    simulation::setTime(5000 * millisecond);
    simulation::atCall("QueryPerformanceCounter", 2, [] { simulation::advanceTime(250 * millisecond); });
    stopAtFrame(1);

    runFrameLoop();

    EXPECT_EQ(frameLoop().currentTime, 5.25f);
    EXPECT_EQ(frameLoop().frameTime, 0.25f);
}

// A program that writes previousTime itself gets the float difference from its own value.
TEST_F(FrameLoopTest, AWrittenPreviousTimeGivesTheFloatDifference) {
    simulation::setTime(1000 * millisecond);
    simulation::atFrame(1, [] {
        simulation::advanceTime(250 * millisecond);
        frameLoop().previousTime = 0.5f;
    });
    stopAtFrame(2);

    runFrameLoop();

    EXPECT_EQ(frameLoop().currentTime, 1.25f);
    EXPECT_EQ(frameLoop().frameTime, 0.75f) << "1.25 - 0.5";
}

TEST_F(FrameLoopTest, QuitMessageEndsTheLoopUndispatched) {
    const HWND window = makeWindow();
    frameLoop().onFrame = recordFrame;
    simulation::atFrame(2, [window] { simulation::post(window, WM_CLOSE, 0, 0); });

    EXPECT_TRUE(runFrameLoop());

    EXPECT_EQ(framesSeen.size(), 2u);
    EXPECT_EQ(simulation::named("DispatchMessageA"),
              (std::vector<std::string>{"DispatchMessageA(" + simulation::hex(window) + ", 0x10, 0, 0)"}));
    EXPECT_EQ(simulation::named("TranslateMessage").size(), 1u);
    EXPECT_FALSE(simulation::quitPending());
    EXPECT_TRUE(frameLoop().running);
    EXPECT_EQ(frameLoop().message.message, static_cast<UINT>(WM_QUIT));
}

TEST_F(FrameLoopTest, ASecondRunRunsAgain) {
    stopAtFrame(1);
    runFrameLoop();
    ASSERT_TRUE(frameLoop().running);
    frameLoop().onFrame = recordFrame;
    simulation::atFrame(3, [] { frameLoop().running = false; });

    runFrameLoop();

    EXPECT_EQ(framesSeen.size(), 2u) << "frames 2 and 3, the second run's";
}

TEST_F(FrameLoopTest, EnteredStoppedItReturnsAtOnceAndStaysStopped) {
    const HWND window = makeWindow();
    simulation::setTime(3 * 1000 * millisecond);
    FrameLoop& loop = frameLoop();
    loop.running = false;
    loop.previousTime = 1.5f;
    loop.frameCount = 7;
    loop.fpsTime = 0.5f;
    loop.message.hwnd = window;
    loop.message.message = WM_QUIT;
    loop.fps = 60.0f;
    loop.frameTime = 0.016f;
    loop.currentTime = 2.25f;
    loop.sleepTime = 17.3f;

    EXPECT_TRUE(runFrameLoop());

    EXPECT_FALSE(loop.running);
    EXPECT_EQ(simulation::calls(), (std::vector<std::string>{"QueryPerformanceCounter()"}));
    // Set by the start whether or not a frame follows.
    EXPECT_EQ(loop.previousTime, 3.0f) << "the clock at the start";
    EXPECT_EQ(loop.frameCount, 0u);
    EXPECT_EQ(loop.fpsTime, 0.0f);
    EXPECT_EQ(loop.message.message, 0u) << "no message yet";
    // Kept from the previous run.
    EXPECT_EQ(loop.message.hwnd, window);
    EXPECT_EQ(loop.fps, 60.0f);
    EXPECT_EQ(loop.frameTime, 0.016f);
    EXPECT_EQ(loop.currentTime, 2.25f);
    EXPECT_EQ(loop.sleepTime, 17.3f);
}

TEST_F(FrameLoopTest, WaitingMessagesAreHandledOneAPassBeforeTheNextFrame) {
    const HWND window = makeWindow();
    frameLoop().onFrame = recordFrame;
    simulation::atFrame(1, [window] {
        simulation::post(window, WM_KEYDOWN, 'A', 0);
        simulation::post(window, WM_KEYUP, 'A', 0);
        simulation::post(nullptr, WM_APP + 5, 0, 0);
    });
    simulation::atFrame(2, [] { frameLoop().running = false; });

    runFrameLoop();

    std::vector<std::string> pump;
    for (const std::string& line : simulation::calls()) {
        if (line.rfind("PeekMessageA", 0) == 0) pump.push_back("peek");
        if (line.rfind("TranslateMessage", 0) == 0) pump.push_back("translate");
        if (line.rfind("DispatchMessageA", 0) == 0) pump.push_back("dispatch");
        if (line.rfind("GetCursorPos", 0) == 0) pump.push_back("frame");
    }
    EXPECT_EQ(pump,
              (std::vector<std::string>{"peek", "frame", "peek", "translate", "dispatch", "peek", "translate",
                                        "dispatch", "peek", "translate", "dispatch", "peek", "frame"}));
    EXPECT_EQ(framesSeen, (std::vector<HWND>{nullptr, nullptr}))
        << "the window of the last removed message: a thread message has none";
}

TEST_F(FrameLoopTest, FrameCallbackGetsTheWindowOfTheLastMessage) {
    const HWND window = makeWindow();
    frameLoop().onFrame = recordFrame;
    simulation::atFrame(1, [window] { simulation::post(window, WM_MOUSEWHEEL, 0, 0); });
    simulation::atFrame(3, [] { frameLoop().running = false; });

    runFrameLoop();

    EXPECT_EQ(framesSeen, (std::vector<HWND>{nullptr, window, window}));
}

TEST_F(FrameLoopTest, CursorIsSampledBeforeTheCallback) {
    static POINT seen;
    simulation::atFrame(1, [] { simulation::setCursorPos(-20, 700); });
    frameLoop().onFrame = [](HWND) {
        seen = inputState().cursor;
        frameLoop().running = false;
    };

    runFrameLoop();

    EXPECT_EQ(seen.x, -20);
    EXPECT_EQ(seen.y, 700);
}

// Input written by messages, as the frame callback and the frame end see it.
struct EdgeSeen {
    std::uint8_t keyPressed;     // 0 or 1, key 'A'
    std::uint8_t keyHeld;        // 0 or 1, key 'A'
    std::uint8_t buttonPressed;  // 0 or 1, left
    std::uint8_t wheelUp;        // 0 or 1
};
std::vector<EdgeSeen> edgesSeen;

void recordEdges(HWND) {
    const InputState& input = inputState();
    edgesSeen.push_back(
        {input.keyPressed['A'], input.keyHeld['A'], input.buttonPressed[leftButton], input.wheelUp});
}

class EdgeReset : public FrameLoopTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        FrameLoopTest::SetUp();
        edgesSeen.clear();
    }
};

TEST_P(EdgeReset, EdgesLastOneFrameUnlessTheResetIsOff) {
    const bool reset = GetParam();
    const HWND window = makeWindow();
    frameLoop().resetInputEachFrame = reset;
    frameLoop().onFrame = recordEdges;
    simulation::atFrame(1, [window] {
        simulation::post(window, WM_KEYDOWN, 'A', 0);
        simulation::post(window, WM_LBUTTONDOWN, 0, 0);
        simulation::post(window, WM_MOUSEWHEEL, static_cast<WPARAM>(120) << 16, 0);
    });
    simulation::atFrame(3, [] { frameLoop().running = false; });

    runFrameLoop();

    ASSERT_EQ(edgesSeen.size(), 3u);
    EXPECT_EQ(edgesSeen[1].keyPressed, 1);
    EXPECT_EQ(edgesSeen[1].buttonPressed, 1);
    EXPECT_EQ(edgesSeen[1].wheelUp, 1);
    EXPECT_EQ(edgesSeen[2].keyPressed, reset ? 0 : 1);
    EXPECT_EQ(edgesSeen[2].buttonPressed, reset ? 0 : 1);
    EXPECT_EQ(edgesSeen[2].wheelUp, reset ? 0 : 1);
    EXPECT_EQ(edgesSeen[2].keyHeld, 1) << "held until the key-up";
}

INSTANTIATE_TEST_SUITE_P(FrameLoopTest, EdgeReset, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "reset_each_frame" : "no_reset");
                         });

TEST_F(FrameLoopTest, KeyPressedAndReleasedBetweenTwoFrames) {
    const HWND window = makeWindow();
    static std::uint8_t seen[3];
    frameLoop().onFrame = [](HWND) {
        seen[0] = inputState().keyHeld['A'];
        seen[1] = inputState().keyPressed['A'];
        seen[2] = inputState().keyReleased['A'];
        frameLoop().running = false;
    };
    simulation::post(window, WM_KEYDOWN, 'A', 0);
    simulation::post(window, WM_KEYUP, 'A', 0);

    runFrameLoop();

    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[1], 1);
    EXPECT_EQ(seen[2], 1);
    EXPECT_EQ(inputState().keyPressed['A'], 0);
    EXPECT_EQ(inputState().keyReleased['A'], 0);
    EXPECT_EQ(inputState().lastKey, 'A') << "kept across the frame end";
}

}  // namespace
