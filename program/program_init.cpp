// Program initialisation: every program-wide record of the framework is defined in this one
// translation unit (framework/README.md gives the rule), so that their order is the order of
// definition. The language runs the dynamic initialisations below top to bottom before
// WinMain, and runs the functions queued with atexit in reverse order of queueing after
// WinMain returns. The records built on first use are defined here too, inside their
// accessors. A program's own records (the demo's sprite and transform) live in its folder;
// built from constants, they are ready before any of these.
#include <cstdlib>

#include "framework/app_window.h"
#include "framework/clock.h"
#include "framework/frame_loop.h"
#include "framework/input_state.h"
#include "framework/replay.h"
#include "framework/start_up_failure.h"
#include "framework/task_list.h"

namespace {

// Each step of program initialisation, run when its variable below is initialised.
bool readClockSourceStep() {
    readClockSource();
    return true;
}

bool queueTitleRelease() {
    appWindow.setTitle(AppWindow::defaultTitle);
    return std::atexit([] { appWindow.setTitle(nullptr); }) == 0;
}

bool queueTaskRelease() {
    return std::atexit([] { taskList.clear(); }) == 0;
}

}  // namespace

// 1. The clock source.
std::int64_t counterFrequency = 0;
bool hasPerformanceCounter = false;
static const bool clockSourceRead = readClockSourceStep();

// 2. The window's defaults; its title is freed at exit. Beside it the tray icon counter, a
// constant 0 and so ready before any step.
AppWindow appWindow;
std::int32_t nextTrayIconId = 0;
static const bool titleReleaseQueued = queueTitleRelease();

// 3. The empty task list; its tasks are freed at exit (before the title, being queued later).
TaskList taskList;
static const bool taskReleaseQueued = queueTaskRelease();

// Built by the first call, whenever that comes; never released.
FrameLoop& frameLoop() {
    static FrameLoop loop;
    return loop;
}

InputState& inputState() {
    static InputState state = [] {
        InputState built;
        built.reset();
        return built;
    }();
    return state;
}

StartUpFailure& startUpFailure() {
    static StartUpFailure failure;
    return failure;
}

Replay& replay() {
    static Replay record;
    return record;
}
