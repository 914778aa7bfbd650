// failing_program.exe [--tray] [--fullscreen] [--fail-in options|setup|main]: a grey window
// (with a tray icon, or the whole screen) that Escape ends with 1, or that reports
// "failing_program: told to fail in WHERE" as a fatal start-up problem (exit code 3) from the
// place named. An unknown argument is reported from the options with exit code 2.
#ifndef TESTS_WINE_FAILING_PROGRAM_FAILING_PROGRAM_H
#define TESTS_WINE_FAILING_PROGRAM_FAILING_PROGRAM_H

#include <cstdint>

#include "framework/platform.h"

void failingOptions(const char* commandLine);
void failingSetup(std::int32_t width, std::int32_t height, std::uint32_t targetFirstWord,
                  std::uint32_t targetSecondWord);
void failingMain();
void failingFrame(HWND window);

#endif
