#include "framework/frame_pacer.h"

#include <cmath>

#include "framework/clock.h"

namespace {

// Asks for a timer that wakes within a fraction of a millisecond; older systems refuse the
// flag (older SDK headers lack its name, so it is written here).
constexpr DWORD highResolutionTimerFlag = 0x00000002;
constexpr std::int64_t hundredNanosecondsPerSecond = 10000000;
constexpr std::int64_t millisecondsPerSecond = 1000;
constexpr std::int64_t tickCountsPerSecond = 1000;

// Counts per second of the clock readClock() reads; 0 or less: it has no rate.
std::int64_t clockRate() {
    return hasPerformanceCounter ? counterFrequency : tickCountsPerSecond;
}

// Counts from reading `from` to reading `to`; the tick count wraps in 32 bits.
std::int64_t countsBetween(std::int64_t from, std::int64_t to) {
    if (hasPerformanceCounter)
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from));
    return static_cast<std::uint32_t>(to - from);
}

// `counts` of a clock of `rate` in units of which there are `perSecond` in a second, rounded
// as `roundUp` says (else to nearest); whole seconds apart so that no product overflows.
std::int64_t inUnits(std::int64_t counts, std::int64_t rate, std::int64_t perSecond, bool roundUp) {
    const std::int64_t part = counts % rate * perSecond;
    return counts / rate * perSecond + (roundUp ? (part + rate - 1) / rate : (part + rate / 2) / rate);
}

void sleepCounts(FramePacer& pacer, std::int64_t counts, std::int64_t rate) {
    if (!pacer.timerAsked) {
        pacer.timerAsked = true;
        pacer.timer = CreateWaitableTimerExW(nullptr, nullptr, highResolutionTimerFlag, TIMER_ALL_ACCESS);
    }
    if (pacer.timer != nullptr) {
        LARGE_INTEGER due;
        due.QuadPart = -inUnits(counts, rate, hundredNanosecondsPerSecond, true);  // negative: from now
        if (SetWaitableTimer(pacer.timer, &due, 0, nullptr, nullptr, FALSE) != FALSE) {
            WaitForSingleObject(pacer.timer, INFINITE);
            return;
        }
    }
    const std::int64_t milliseconds = inUnits(counts, rate, millisecondsPerSecond, false);
    if (milliseconds > 0) Sleep(static_cast<DWORD>(milliseconds < 0xFFFFFFFE ? milliseconds : 0xFFFFFFFE));
}

}  // namespace

void restartPacing(FramePacer& pacer) {
    pacer.scheduled = false;
}

void paceFrame(FramePacer& pacer, float fpsLimit, std::int64_t frameStart) {
    if (!(fpsLimit > 0.0f)) return;
    const std::int64_t rate = clockRate();
    if (rate <= 0) {
        const double period = 1000.0 / fpsLimit;  // milliseconds
        Sleep(period < 4294967294.0 ? static_cast<DWORD>(period) : 0xFFFFFFFEu);
        return;
    }
    if (!pacer.scheduled || pacer.limit != fpsLimit) {
        pacer.origin = frameStart;
        pacer.frames = 0;
        pacer.limit = fpsLimit;
        pacer.scheduled = true;
    }
    // The deadline from the frame number, never from the previous deadline: nothing adds up.
    const double period = static_cast<double>(rate) / fpsLimit;  // counts
    if (!(period < 9007199254740992.0)) {  // 2^53 counts, years: no deadline to count to
        Sleep(0xFFFFFFFEu);
        return;
    }
    pacer.frames += 1;
    const auto deadline = static_cast<std::int64_t>(std::ceil(static_cast<double>(pacer.frames) * period));
    const std::int64_t now = readClock().counts;
    const std::int64_t remaining = deadline - countsBetween(pacer.origin, now);
    if (remaining > 0) {
        sleepCounts(pacer, remaining, rate);
    } else if (static_cast<double>(-remaining) >= period) {
        pacer.origin = now;
        pacer.frames = 0;
    }
}
