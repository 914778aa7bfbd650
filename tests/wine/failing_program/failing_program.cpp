#include "failing_program.h"

#include <sstream>
#include <string>

#include <TarvoCore.h>

#include "framework/app_window.h"
#include "framework/frame_loop.h"
#include "framework/input_state.h"
#include "framework/rendering_setup.h"
#include "framework/start_up_failure.h"

namespace {

std::string failIn;  // text: where to report the problem; empty: nowhere

void failIfHere(const char* here) {
    if (failIn == here) reportStartUpFailure(("failing_program: told to fail in " + failIn).c_str(), 3);
}

}  // namespace

void failingOptions(const char* commandLine) {
    std::istringstream words(commandLine);
    std::string word;
    words >> word;  // the program's own name (its folder has no spaces in the tests)
    while (words >> word) {
        if (word == "--tray") {
            appWindow.trayIcon = true;
        } else if (word == "--fullscreen") {
            appWindow.fullscreen = true;
        } else if (word == "--fail-in" && words >> failIn) {
        } else {
            reportStartUpFailure(("failing_program: unknown argument '" + word + "'").c_str(), 2);
            return;
        }
    }
    failIfHere("options");
}

void failingSetup(std::int32_t width, std::int32_t height, std::uint32_t targetFirstWord,
                  std::uint32_t targetSecondWord) {
    setUpRendering(width, height, targetFirstWord, targetSecondWord);
    TvSetState(TV_CLEAR_COLOUR, 0.5, 0.5, 0.5, 1.0);
    failIfHere("setup");
}

void failingMain() {
    failIfHere("main");
    if (startUpFailure().reported) return;
    frameLoop().onFrame = failingFrame;
    runFrameLoop();
}

void failingFrame(HWND) {
    if (inputState().keyPressed[VK_ESCAPE] != 0) frameLoop().running = false;
    TvRenderScene(TV_CLEAR_COLOUR_AND_DEPTH);
}
