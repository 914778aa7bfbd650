#include "framework/frame_loop.h"

#include <cmath>

#include "framework/input_state.h"

namespace {

// Sleep takes whole milliseconds; the largest finite request stands for anything longer
// (0xFFFFFFFF would mean forever).
constexpr DWORD longestSleep = 0xFFFFFFFEu;

// Milliseconds per second of the tick count.
constexpr std::int64_t ticksPerSecond = 1000;

// One sample of the platform clock: its seconds as the loop stores them, and the raw reading
// that frame times are measured between.
struct ClockReading {
    float seconds;        // seconds of the clock's value, rounded once to float
    std::int64_t counts;  // counter counts, or tick-count milliseconds (0 to 2^32 - 1)
};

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

// Seconds from reading `from` to reading `to` of the same clock, exact until rounded once:
// the counter's difference in 64 bits, the tick count's in unsigned 32 bits, so that its wrap
// every 49.7 days costs nothing.
float elapsedSeconds(std::int64_t from, std::int64_t to) {
    if (hasPerformanceCounter) {
        const auto counts =
            static_cast<std::int64_t>(static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from));
        return secondsFromCounts(counts, counterFrequency);
    }
    return secondsFromCounts(static_cast<std::uint32_t>(to - from), ticksPerSecond);
}

void startFrom(FrameLoop& loop, const ClockReading& reading) {
    loop.previousTime = reading.seconds;
    loop.previousReading = reading.counts;
    loop.previousReadingTime = reading.seconds;
}

// One frame: clock, frame time and FPS window, cursor, callback, input edges, limiter.
void runFrame(FrameLoop& loop) {
    const ClockReading now = readClock();
    loop.currentTime = now.seconds;
    // From the two readings, unless previousTime is no longer the loop's own (written by the
    // program) or the counter has no rate: then the float difference, as the fields read.
    const bool ownPrevious = loop.previousTime == loop.previousReadingTime;
    const bool exact = ownPrevious && (!hasPerformanceCounter || counterFrequency > 0);
    loop.frameTime =
        exact ? elapsedSeconds(loop.previousReading, now.counts) : now.seconds - loop.previousTime;
    startFrom(loop, now);

    loop.frameCount += 1;
    loop.fpsTime = loop.fpsTime + loop.frameTime;
    if (loop.fpsTime >= 1.0f) {
        const float frames = static_cast<float>(loop.frameCount);
        loop.fps = frames / loop.fpsTime;
        loop.frameCount = 0;
        loop.fpsTime = 0.0f;
    }

    GetCursorPos(&inputState().cursor);

    if (loop.onFrame) loop.onFrame(loop.message.hwnd);

    if (loop.resetInputEachFrame) inputState().clearEdges();

    // The limit's period is in milliseconds while frameTime is in seconds: the sleep is in
    // effect the whole period, so the rate settles below the limit. The program has always
    // behaved so; callers rely on it. The difference is taken in double and rounded once to
    // float (30 per second and 5 ms of work give 33.328335).
    if (loop.fpsLimit > 0.0f) {
        loop.sleepTime = static_cast<float>(1000.0 / loop.fpsLimit - loop.frameTime);
        if (loop.sleepTime > 0.0f) {
            Sleep(loop.sleepTime >= 4294967296.0f ? longestSleep : static_cast<DWORD>(loop.sleepTime));
        }
    }
}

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

bool runFrameLoop() {
    FrameLoop& loop = frameLoop();
    startFrom(loop, readClock());
    loop.fpsTime = 0.0f;
    loop.frameCount = 0;
    loop.message.message = 0;
    if (!loop.running) return true;
    for (;;) {
        if (!loop.running) {
            loop.running = true;
            return true;
        }
        if (PeekMessageA(&loop.message, nullptr, 0, 0, PM_REMOVE)) {
            if (loop.message.message == WM_QUIT) {
                loop.running = false;
            } else {
                TranslateMessage(&loop.message);
                DispatchMessageA(&loop.message);
            }
        } else {
            runFrame(loop);
        }
    }
}
