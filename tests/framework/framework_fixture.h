// A fresh simulated machine and fresh framework records for every test: the simulation reset,
// the clock source read again from it, the frame loop and input records at their built values,
// and the recording renderer emptied.
#ifndef TESTS_FRAMEWORK_FRAMEWORK_FIXTURE_H
#define TESTS_FRAMEWORK_FRAMEWORK_FIXTURE_H

#include <gtest/gtest.h>

#include "framework/frame_loop.h"
#include "framework/input_state.h"
#include "framework/window_procedure.h"
#include "platform/simulation.h"
#include "tests/support/recording_renderer.h"

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        simulation::reset();
        readClockSource();
        frameLoop() = FrameLoop{};
        inputState().reset();
        recordingRenderer().reset();
        simulation::clearCalls();
    }

    // A registered class with the framework's window procedure, and one window of it.
    HWND makeWindow() {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = windowProcedure;
        windowClass.hInstance = simulation::moduleHandle();
        windowClass.lpszClassName = "test window";
        RegisterClassA(&windowClass);
        const HWND window = CreateWindowExA(0, "test window", "test window", WS_POPUP, 0, 0, 64,
                                            64, nullptr, nullptr, simulation::moduleHandle(),
                                            nullptr);
        simulation::clearCalls();
        return window;
    }
};

#endif
