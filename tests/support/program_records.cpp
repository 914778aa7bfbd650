#include "tests/support/program_records.h"

#include <cstdio>

#include "framework/app_window.h"
#include "framework/frame_loop.h"
#include "framework/input_state.h"
#include "framework/replay.h"
#include "framework/start_up_failure.h"
#include "framework/task_list.h"
#include "physics/world_reset.h"
#include "platform/simulation.h"
#include "tests/support/recording_renderer.h"

void resetProgramRecords() {
    // The machine first: the clock source is read from it.
    simulation::reset();
    recordingRenderer().reset();
    resetPhysicsWorld();

    // The records in the order of program initialisation (program/program_init.cpp).
    readClockSource();
    appWindow.setTitle(nullptr);  // the only storage the record owns
    appWindow = AppWindow{};
    nextTrayIconId = 0;
    appWindow.setTitle(AppWindow::defaultTitle);
    taskList.clear();
    taskList = TaskList{};

    // The records built on first use, as their accessors build them.
    frameLoop() = FrameLoop{};
    inputState().reset();
    startUpFailure() = StartUpFailure{};
    // A recording a test left open is closed unwritten, as a process that ends would leave it.
    if (replay().output != nullptr) std::fclose(replay().output);
    replay() = Replay{};

    // The clock read above is the reset's own call, not the test's.
    simulation::clearCalls();
}
