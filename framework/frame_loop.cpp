#include "framework/frame_loop.h"

#include "framework/clock.h"
#include "framework/input_state.h"
#include "framework/replay.h"

namespace {

// Sleep takes whole milliseconds; the largest finite request stands for anything longer
// (0xFFFFFFFF would mean forever).
constexpr DWORD longestSleep = 0xFFFFFFFEu;

void startFrom(FrameLoop& loop, const ClockReading& reading) {
    loop.previousTime = reading.seconds;
    loop.previousReading = reading.counts;
    loop.previousReadingTime = reading.seconds;
}

// One frame: clock, frame time and FPS window, cursor, replay, callback, input edges, limiter or
// pacer.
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

    // Where the callback would read its input: recorded here, or replaced by the recorded.
    if (!replayFrameInput()) return;
    if (loop.onFrame) loop.onFrame(loop.message.hwnd);
    replayFrameEnd();

    if (loop.resetInputEachFrame) inputState().clearEdges();

    if (loop.framePacer) {
        paceFrame(loop.pacer, loop.fpsLimit, loop.previousReading);  // this frame's start reading
        return;
    }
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

bool runFrameLoop() {
    FrameLoop& loop = frameLoop();
    startFrom(loop, readClock());
    loop.fpsTime = 0.0f;
    loop.frameCount = 0;
    loop.message.message = 0;
    restartPacing(loop.pacer);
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
