// A program's whole run on the host, on the Win32 stand-in: `NAME_simulated [--drive N]
// ARGUMENTS...` starts the program with ARGUMENTS as its command line, and returns its exit
// code. With --drive N, frames 1 to N are played as a user might: the pointer sweeps along the
// window's lower part, a left click every 45 frames from frame 30, the wheel forward at frame
// 50, and Escape in frame N ends the run. The host's end of the replays that every build plays.
#include <cstdlib>
#include <string>

#include "framework/app_window.h"
#include "platform/simulation.h"
#include "program/program.h"
#include "tests/support/program_records.h"

namespace {

void drive(int frames) {
    for (int frame = 1; frame <= frames; ++frame) {
        simulation::atFrame(frame, [frame] {
            const int x = 40 + (frame * 7) % (program.width - 80);
            simulation::setCursorPos(appWindow.left + x, appWindow.top + program.height * 3 / 4);
            if (frame >= 30 && (frame - 30) % 45 == 0) {
                simulation::post(appWindow.window, WM_LBUTTONDOWN, 0, 0);
                simulation::post(appWindow.window, WM_LBUTTONUP, 0, 0);
            }
            if (frame == 50) simulation::post(appWindow.window, WM_MOUSEWHEEL, 120u << 16, 0);
        });
    }
    simulation::atFrame(frames, [] { simulation::post(appWindow.window, WM_KEYDOWN, VK_ESCAPE, 0); });
}

}  // namespace

int main(int argc, char** argv) {
    resetProgramRecords();
    std::string commandLine = "\"" + std::string(program.title) + ".exe\"";
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--drive") {
        drive(std::atoi(argv[2]));
        first = 3;
    }
    for (int i = first; i < argc; ++i)
        commandLine += " \"" + std::string(argv[i]) + "\"";
    simulation::setCommandLine(commandLine);
    return WinMain(nullptr, nullptr, nullptr, 0);
}
