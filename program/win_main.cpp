// The program's entry point: start-up with what the program gives (program.h), the run of its
// main task, and teardown. The same for every program.
#include <TarvoCore.h>

#include "framework/app_window.h"
#include "framework/frame_loop.h"
#include "framework/platform.h"
#include "framework/render_target_words.h"
#include "framework/replay.h"
#include "framework/start_up_failure.h"
#include "framework/task_list.h"
#include "program/program.h"
#include "program/run_options.h"

namespace {

// The end of a run that a program reported as failed: the box shown once everything of ours
// is gone, and the program's exit code.
int failedRun() {
    showStartUpFailure();
    return startUpFailure().exitCode;
}

}  // namespace

// No argument is read: the module handle is fetched again when the window is made, and the
// program's options read the whole command line (GetCommandLineA) themselves.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    TvInitiation();

    appWindow.setTitle(program.title);
    // Before anything about the window is decided, so that a bad option makes no window.
    if (program.readsCommandLine) {
        readRunOptions(GetCommandLineA());
    } else if (program.options != nullptr) {
        program.options(GetCommandLineA());
    }
    if (program.readsCommandLine || program.options != nullptr) {
        if (startUpFailure().reported) {
            TvClosure();
            return failedRun();
        }
    }
    appWindow.colourDepth = 32;
    appWindow.left = 0;
    appWindow.top = 0;
    appWindow.width = GetSystemMetrics(SM_CXSCREEN);
    appWindow.height = GetSystemMetrics(SM_CYSCREEN);
    if (!appWindow.fullscreen) {
        appWindow.left = appWindow.width / 2 - program.width / 2;
        appWindow.top = appWindow.height / 2 - program.height / 2;
        appWindow.width = program.width;
        appWindow.height = program.height;
    }

    taskList.append(program.main);
    taskList.rewind();

    if (!appWindow.create()) return 0;

    // A playback runs as fast as its frames can, unless it is to be watched.
    const bool unlimited = replay().mode == ReplayMode::playing && !replay().paced;
    frameLoop().fpsLimit = unlimited ? 0.0f : program.fpsLimit;
    frameLoop().framePacer = program.framePacer;
    if (program.setup != nullptr) {
        program.setup(appWindow.width, appWindow.height, handleFirstWord(appWindow.renderTarget),
                      handleSecondWord(appWindow.renderTarget));
    }
    if (!startUpFailure().reported) taskList.run();
    finishReplay();

    appWindow.destroy();
    TvClosure();
    return startUpFailure().reported ? failedRun() : 1;
}
