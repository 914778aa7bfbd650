// Polled keyboard and mouse state: the window procedure writes it as messages arrive, the frame
// loop samples the cursor and clears the per-frame edges, the application reads it per frame.
#ifndef FRAMEWORK_INPUT_STATE_H
#define FRAMEWORK_INPUT_STATE_H

#include <cstdint>

#include "framework/platform.h"

// Indices of the three mouse buttons in every button array.
constexpr int leftButton = 0;
constexpr int middleButton = 1;
constexpr int rightButton = 2;

struct InputState {
    std::uint8_t keyHeld[256];                // 0 or 1 by virtual-key code: the key is down
    std::uint8_t keyPressed[256];             // 0 or 1: a key-down arrived since the last frame end
    std::uint8_t keyReleased[256];            // 0 or 1: a key-up arrived since the last frame end
    std::uint8_t keyReleaseAtFrameEnd[256];   // 1: the next frame end clears keyHeld and this request
    std::uint8_t lastKey;                     // virtual-key code (low 8 bits) of the last key-down
    std::uint8_t buttonHeld[3];               // 0 or 1 by button: the button is down
    std::uint8_t buttonPressed[3];            // 0 or 1: a button-down arrived since the last frame end
    std::uint8_t buttonReleased[3];           // 0 or 1: a button-up arrived since the last frame end
    std::uint8_t buttonReleaseAtFrameEnd[3];  // non-zero: every frame end clears buttonHeld; stays set
    std::int32_t wheelDelta;                  // wheel units (120 a step): movement not yet a whole step
    std::uint8_t wheelUp;                     // 0 or 1: a forward step completed since the last frame end
    std::uint8_t wheelDown;                   // 0 or 1: a backward step completed since the last frame end
    std::int32_t wheelSteps;                  // steps, signed: of the last message that completed one
    POINT cursor;                             // screen pixels: the pointer, read by the loop before the frame

    // Sets every field to zero.
    void reset();

    // The frame end: drops the held keys and buttons that the application asked to release,
    // then clears every edge (pressed, released, wheel up and down). Held states, lastKey,
    // wheelDelta, wheelSteps and cursor are otherwise left alone.
    void clearEdges();
};

// The process's one input record, built (reset) by the first call.
InputState& inputState();

#endif
