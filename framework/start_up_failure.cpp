#include "framework/start_up_failure.h"

#include <cstdio>

#include "framework/app_window.h"
#include "framework/platform.h"

void reportStartUpFailure(const char* message, int exitCode) {
    const std::string line = std::string(message != nullptr ? message : "") + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    OutputDebugStringA(line.c_str());
    StartUpFailure& failure = startUpFailure();
    if (failure.reported) return;
    failure.reported = true;
    failure.exitCode = exitCode == 0 || exitCode == 1 ? startUpFailureExitCode : exitCode;
    failure.message = line.substr(0, line.size() - 1);
}

void showStartUpFailure() {
    const StartUpFailure& failure = startUpFailure();
    if (!failure.reported) return;
    MessageBoxA(nullptr, failure.message.c_str(), appWindow.title, MB_OK | MB_ICONERROR);
}
