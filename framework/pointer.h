// The pointer in the window's pixels, the one way every program reads it.
#ifndef FRAMEWORK_POINTER_H
#define FRAMEWORK_POINTER_H

#include "framework/app_window.h"
#include "framework/input_state.h"
#include "framework/platform.h"
#include "framework/wrapping_difference.h"

// The cursor that the frame loop sampled this frame (screen pixels), relative to the top-left
// corner of the window's client area: x grows rightward, y downward. Not clamped: a pointer
// outside the window gives coordinates outside 0..width-1 and 0..height-1. The difference
// wraps around in 32 bits, as the 32-bit program computes it, and never overflows.
inline POINT pointerInWindow() {
    const POINT cursor = inputState().cursor;
    return POINT{wrappingDifference(cursor.x, appWindow.left), wrappingDifference(cursor.y, appWindow.top)};
}

#endif
