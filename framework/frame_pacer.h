// The frame pacer, the frame-rate mode that programs choose in tv_add_program (FRAME_PACING
// pacer): each frame sleeps only what remains of its period, so a frame of 5 ms work at a
// limit of 60 starts the next 16.7 ms after its own start, not 16.7 ms after its end as the
// limiter does. Deadlines are counted from the first frame's clock reading (frame n ends at
// n periods), so whatever a sleep misses (the millisecond Sleep rounds to, a late wake) is
// made up by the next frame instead of adding up.
#ifndef FRAMEWORK_FRAME_PACER_H
#define FRAMEWORK_FRAME_PACER_H

#include <cstdint>

#include "framework/platform.h"

struct FramePacer {
    std::int64_t origin = 0;  // clock reading (counter counts or tick-count ms) deadlines count from
    std::int64_t frames = 0;  // frames paced since origin
    float limit = 0.0f;       // frames per second the schedule was made for; another starts it again
    bool scheduled = false;   // 0 or 1: origin belongs to this run of the frame loop
    HANDLE timer = nullptr;   // high-resolution waitable timer; null: none, Sleep instead
    bool timerAsked = false;  // 0 or 1: the timer was asked for (once)
};

// At the end of a frame that started at clock reading `frameStart` (readClock's counts):
// sleeps until the frame's deadline, one period of 1 / fpsLimit seconds after the previous
// one. On a high-resolution waitable timer (Windows 10 1803 and later) the wait is in 100 ns
// units, rounded up; without one, Sleep takes the nearest whole milliseconds. A frame that
// ends after its deadline does not sleep; one a whole period or more late starts the schedule
// again from now, rather than hurrying the next frames. No limit (0 or less): nothing. A
// counter without a rate (it cannot measure): the whole period in whole milliseconds.
void paceFrame(FramePacer& pacer, float fpsLimit, std::int64_t frameStart);

// Forgets the schedule, so that the next paced frame starts a new one (each run of the loop).
void restartPacing(FramePacer& pacer);

#endif
