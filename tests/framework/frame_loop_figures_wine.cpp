// The frame loop's float figures on the real Windows build: the same limiter values as on the
// host, whatever the x87 unit would keep in its registers. Runs under Wine; exit code 0 when
// every figure matches.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "framework/frame_loop.h"

namespace {

int failures = 0;

void expectSame(const char* what, float actual, float expected) {
    std::uint32_t actualBits, expectedBits;
    std::memcpy(&actualBits, &actual, sizeof actual);
    std::memcpy(&expectedBits, &expected, sizeof expected);
    if (actualBits != expectedBits) {
        std::printf("FAILED %s: %.9g (0x%08x), expected %.9g (0x%08x)\n", what, actual,
                    static_cast<unsigned>(actualBits), expected, static_cast<unsigned>(expectedBits));
        ++failures;
    }
}

// One frame whose callback fixes the frame time the limiter then works with.
float frameTimeForLimiter = 0.0f;  // seconds

void oneFrame(HWND) {
    frameLoop().frameTime = frameTimeForLimiter;
    frameLoop().running = false;
}

float limiterSleepTime(float fpsLimit, float frameTime) {
    frameLoop().fpsLimit = fpsLimit;
    frameTimeForLimiter = frameTime;
    frameLoop().onFrame = oneFrame;
    runFrameLoop();
    return frameLoop().sleepTime;
}

}  // namespace

int main() {
    if (!hasPerformanceCounter || counterFrequency <= 0) {
        std::printf("FAILED: no high-resolution counter\n");
        ++failures;
    }
    expectSame("30 per second, 5 ms", limiterSleepTime(30.0f, 0.005f), 33.328335f);
    expectSame("2000 per second, 1 ms", limiterSleepTime(2000.0f, 0.001f), 0.499f);
    if (!frameLoop().running) {
        std::printf("FAILED: running not set back\n");
        ++failures;
    }
    std::printf("%s\n", failures == 0 ? "frame loop figures: all match" : "frame loop figures: mismatch");
    return failures == 0 ? 0 : 1;
}
