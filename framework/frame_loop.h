// The frame loop: drains pending messages one at a time without ever waiting for one, and
// between them, when none is left, times and runs a frame, counts the rate and sleeps to keep
// under the limit.
#ifndef FRAMEWORK_FRAME_LOOP_H
#define FRAMEWORK_FRAME_LOOP_H

#include <cstdint>

#include "framework/clock.h"  // the clock the loop reads, and its source
#include "framework/frame_pacer.h"
#include "framework/platform.h"

struct FrameLoop {
    float previousTime = 0.0f;     // seconds of the platform clock: the previous frame's sample
    float currentTime = 0.0f;      // seconds of the platform clock: this frame's sample
    float frameTime = 0.0f;        // seconds: the last frame's, between its clock reading and the one before
    float fps = 0.0f;              // frames per second over the last full second of frames
    float fpsTime = 0.0f;          // seconds: frame times summed in the current window
    float fpsLimit = 0.0f;         // frames per second; 0 or less: no limit
    float sleepTime = 0.0f;        // milliseconds 1000 / fpsLimit less frameTime taken unconverted
    std::uint32_t frameCount = 0;  // frames counted in the current window
    bool resetInputEachFrame = true;         // 0 or 1: clear the input edges after every frame
    MSG message = {};                        // the message last removed from the queue
    bool running = true;                     // 0 or 1: the loop continues while set
    void (*onFrame)(HWND window) = nullptr;  // once per frame
    void (*onTrayMessage)(WPARAM wParam, LPARAM lParam) = nullptr;                // message WM_APP
    void (*onUserMessage)(UINT message, WPARAM wParam, LPARAM lParam) = nullptr;  // 0x8001..0xBFFE
    // What frameTime is measured from: the clock's own reading behind previousTime, so that
    // the difference is exact at any uptime (a float of seconds since boot steps by 7.8 ms
    // after a day). A program that writes previousTime gets the float difference from its value.
    std::int64_t previousReading = 0;  // counter counts, or tick-count milliseconds, of that sample
    float previousReadingTime = 0.0f;  // seconds: previousTime as the loop set it from that reading
    // The frame-rate mode a program chose in tv_add_program: false, the limiter above (sleepTime);
    // true, the pacer, which sleeps only what remains of each period of fpsLimit.
    bool framePacer = false;  // 0 or 1
    FramePacer pacer;         // the pacer's schedule and timer
};

// The process's one frame loop record, built with the values above by the first call.
FrameLoop& frameLoop();

// Runs frames until `running` is cleared (by the application, or by WM_QUIT), then sets
// `running` back to true. Entered with `running` false it returns at once and leaves it false.
// Always returns true.
bool runFrameLoop();

#endif
