#include "framework/input_state.h"

#include <cstring>

void InputState::reset() {
    std::memset(keyHeld, 0, sizeof keyHeld);
    std::memset(keyPressed, 0, sizeof keyPressed);
    std::memset(keyReleased, 0, sizeof keyReleased);
    std::memset(keyReleaseAtFrameEnd, 0, sizeof keyReleaseAtFrameEnd);
    lastKey = 0;
    std::memset(buttonHeld, 0, sizeof buttonHeld);
    std::memset(buttonPressed, 0, sizeof buttonPressed);
    std::memset(buttonReleased, 0, sizeof buttonReleased);
    std::memset(buttonReleaseAtFrameEnd, 0, sizeof buttonReleaseAtFrameEnd);
    wheelDelta = 0;
    wheelUp = 0;
    wheelDown = 0;
    wheelSteps = 0;
    cursor.x = 0;
    cursor.y = 0;
}

void InputState::clearEdges() {
    for (int key = 0; key < 256; ++key) {
        if (keyReleaseAtFrameEnd[key] == 1) {
            keyReleaseAtFrameEnd[key] = 0;
            keyHeld[key] = 0;
        }
    }
    std::memset(keyPressed, 0, sizeof keyPressed);
    std::memset(keyReleased, 0, sizeof keyReleased);
    // A button release request is standing: it holds the button up at every frame end.
    for (int button = leftButton; button <= rightButton; ++button) {
        if (buttonReleaseAtFrameEnd[button] != 0) buttonHeld[button] = 0;
    }
    std::memset(buttonPressed, 0, sizeof buttonPressed);
    std::memset(buttonReleased, 0, sizeof buttonReleased);
    wheelUp = 0;
    wheelDown = 0;
}
