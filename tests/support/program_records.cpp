#include "tests/support/program_records.h"

#include "framework/app_window.h"
#include "framework/frame_loop.h"
#include "framework/input_state.h"
#include "framework/start_up_failure.h"
#include "framework/task_list.h"
#include "platform/simulation.h"
#include "tests/support/recording_renderer.h"

void resetProgramRecords() {
    simulation::reset();
    readClockSource();
    frameLoop() = FrameLoop{};
    inputState().reset();
    appWindow.setTitle(nullptr);  // the only storage the record owns
    appWindow = AppWindow{};
    appWindow.setTitle(AppWindow::defaultTitle);
    nextTrayIconId = 0;
    startUpFailure() = StartUpFailure{};
    taskList.clear();
    taskList = TaskList{};
    recordingRenderer().reset();
    // The reset and the clock read above are the stand-in's own calls, not the test's.
    simulation::clearCalls();
}
