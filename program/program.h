// What a program gives the start-up that every program shares: one record, defined once by
// each program. tv_add_program writes it from the program's CMakeLists.txt (TITLE, WIDTH,
// HEIGHT, FPS_LIMIT, OPTIONS, SETUP, MAIN, COMMAND_LINE, FRAME_PACING), so that scripts can read
// the same values from the build, and checks at compile time that the program's HEADER declares
// each function with its type below.
#ifndef PROGRAM_PROGRAM_H
#define PROGRAM_PROGRAM_H

#include <cstdint>
#include <type_traits>

#include "framework/frame_loop.h"
#include "framework/platform.h"

// The functions a program gives, each type written once here.
//
// Options: called first, with the whole command line (the program's own name first, as
// GetCommandLineA gives it), before any window exists; for a program that reads the command
// line through the template (readsCommandLine), the line without the template's own options
// (--record FILE, --replay FILE), which start-up has read and taken out. A bad option is reported with
// reportStartUpFailure (framework/start_up_failure.h): then no window is made. The options
// may also change appWindow's settings that start-up does not set (fullscreen, trayIcon, ...).
using ProgramOptions = void(const char* commandLine);
// Set-up: called once, after the window and its render target exist and before the main task,
// with the window's client width and height and its render target as two words
// (setUpRendering of framework/rendering_setup.h takes them as they are).
using ProgramSetup = void(std::int32_t width, std::int32_t height, std::uint32_t targetFirstWord,
                          std::uint32_t targetSecondWord);
// Main task: loads what the program needs, runs the frame loop, releases; returns when done.
using ProgramMain = void();
// Frame: what the main task installs as frameLoop().onFrame, called once a frame.
using ProgramFrame = void(HWND window);
static_assert(std::is_same<decltype(FrameLoop::onFrame), ProgramFrame*>::value,
              "a program's frame is the frame loop's per-frame callback");

struct Program {
    const char* title;        // text: the window's title and class name, the tray icon's tip
    std::int32_t width;       // pixels: client width of the centred window (when not full-screen)
    std::int32_t height;      // pixels: client height of the centred window
    float fpsLimit;           // frames per second that the frame loop keeps to; 0 or less: no limit
    ProgramOptions* options;  // reads the command line; none: skipped
    ProgramSetup* setup;      // once the window exists; none: skipped
    ProgramMain* main;        // the program's main task
    bool readsCommandLine;    // 0 or 1: start-up reads --record and --replay (program/run_options.h)
    bool framePacer = false;  // 0 or 1: FRAME_PACING pacer (sleep what remains of each period);
                              // 0: the limiter (FrameLoop::sleepTime)
};

// The program's record. Its values are constants, so it is complete before anything runs.
extern const Program program;

#endif
