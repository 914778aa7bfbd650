// Kernel services on the virtual clock: counter, tick count, sleeping, the module handle.
#include <string>

#include "platform/simulation_state.h"
#include "platform/win32.h"

using simulation::record;
using simulation::state;

namespace {
constexpr std::int64_t nanosecondsPerSecond = 1000000000;
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    record("QueryPerformanceFrequency", "");
    const bool succeeds = state().frequencySucceeds;
    frequency->QuadPart = succeeds ? state().frequency : 0;
    return succeeds ? TRUE : FALSE;
}

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count) {
    record("QueryPerformanceCounter", "");
    if (!state().frequencySucceeds) {
        count->QuadPart = 0;
        return FALSE;
    }
    // Whole seconds and the rest apart, so that large times do not overflow.
    const std::int64_t time = state().time;
    const std::int64_t frequency = state().frequency;
    count->QuadPart = time / nanosecondsPerSecond * frequency +
                      time % nanosecondsPerSecond * frequency / nanosecondsPerSecond;
    return TRUE;
}

LPSTR WINAPI GetCommandLineA() {
    record("GetCommandLineA", "");
    return state().commandLine.data();
}

DWORD WINAPI GetTickCount() {
    record("GetTickCount", "");
    return static_cast<DWORD>(state().time / 1000000);
}

void WINAPI Sleep(DWORD milliseconds) {
    record("Sleep", std::to_string(milliseconds));
    state().time += static_cast<std::int64_t>(milliseconds) * 1000000;
}

HANDLE WINAPI CreateWaitableTimerExW(LPSECURITY_ATTRIBUTES attributes, LPCWSTR name, DWORD flags,
                                     DWORD access) {
    record("CreateWaitableTimerExW", simulation::hex(attributes) + ", " + simulation::hex(name) + ", " +
                                         simulation::hexNumber(flags) + ", " + simulation::hexNumber(access));
    constexpr DWORD highResolution = 0x2;
    if ((flags & highResolution) != 0 && !state().highResolutionTimer) return nullptr;
    return simulation::timerHandle();
}

BOOL WINAPI SetWaitableTimer(HANDLE timer, const LARGE_INTEGER* dueTime, LONG period,
                             PTIMERAPCROUTINE completion, LPVOID argument, BOOL resume) {
    record("SetWaitableTimer", simulation::hex(timer) + ", " + std::to_string(dueTime->QuadPart) + ", " +
                                   std::to_string(period) + ", " +
                                   simulation::hex(reinterpret_cast<const void*>(completion)) + ", " +
                                   simulation::hex(argument) + ", " + std::to_string(resume));
    const std::int64_t due = dueTime->QuadPart;
    state().timerDue = due < 0 ? state().time - due * 100 : due * 100;
    return TRUE;
}

DWORD WINAPI WaitForSingleObject(HANDLE object, DWORD milliseconds) {
    record("WaitForSingleObject", simulation::hex(object) + ", " + simulation::hexNumber(milliseconds));
    if (object == simulation::timerHandle() && state().timerDue > state().time)
        state().time = state().timerDue;
    return WAIT_OBJECT_0;
}

HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName) {
    record("GetModuleHandleA", simulation::text(moduleName));
    return moduleName ? nullptr : simulation::moduleHandle();
}

void WINAPI OutputDebugStringA(LPCSTR text) {
    record("OutputDebugStringA", simulation::text(text));
}
