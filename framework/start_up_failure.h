// A fatal problem found while a program starts (a bad option, a missing file it cannot do
// without), reported the one way a Windows user sees it: a GUI program has no console, so the
// message goes to a message box as well as to standard error and the debugger output.
#ifndef FRAMEWORK_START_UP_FAILURE_H
#define FRAMEWORK_START_UP_FAILURE_H

#include <string>

struct StartUpFailure {
    bool reported = false;  // 0 or 1: a fatal problem was reported
    int exitCode = 0;       // the program's exit code once it has torn down
    std::string message;    // text: what the first report said
};

// The process's one record, built (empty) by the first call.
StartUpFailure& startUpFailure();

// The exit code a failure reported as 0 or 1 leaves with instead: start-up itself returns 1
// after a complete run and 0 when it could not make the window, so a failure that left with
// either would pass for one of those (1 for success).
constexpr int startUpFailureExitCode = 2;

// Reports a fatal start-up problem: writes `message` and a line end at once to standard error
// and to the debugger output (OutputDebugStringA), and keeps the message and `exitCode` (or
// startUpFailureExitCode in place of 0 and 1) for start-up, which then leaves through its
// normal teardown and returns that code. Call it from
// the program's options, set-up or main task, then return: reported from the options, no
// window is made; from the set-up, the main task is not run; from the main task, start-up
// tears down when the task returns. The first report is the one shown and returned; later ones
// are only written out.
void reportStartUpFailure(const char* message, int exitCode);

// Shows the reported message in a message box (MessageBoxA with no owner, the window's title
// as the caption, an error icon, one OK button) and returns when the user has closed it.
// Start-up calls it after its teardown, once the window is gone and the display mode is back,
// so that the box is never hidden by the program's window. Nothing reported: nothing shown.
void showStartUpFailure();

#endif
