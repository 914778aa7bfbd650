// The Win32 stand-in's controls, for host tests. The simulation is a test double of the
// operating system, not an emulator: one thread, one message queue, windows and classes kept
// in memory, a virtual clock, and an ordered log of every Win32 call the program makes.
//
// State after simulation::reset() (and at process start):
//   virtual time 0 ns; counter frequency 10 000 000 counts per second, and its query succeeds;
//   screen 1920 x 1080 pixels; cursor at (0, 0); empty queue, no quit pending;
//   no window classes, no windows; RegisterClassA, CreateWindowExA and ChangeDisplaySettingsA
//   succeed; DefWindowProcA answers 0; empty log; no hooks; every call count at 0.
//
// Behaviour of the simulated calls:
//   QueryPerformanceFrequency  the set frequency; returns the set success (FALSE leaves 0)
//   QueryPerformanceCounter    virtual time x frequency, truncated to whole counts; FALSE and 0
//                              while the frequency query is set to fail
//   GetTickCount               virtual time in whole milliseconds, wrapping at 2^32
//   GetCommandLineA            the set command line ("program.exe" after reset)
//   OutputDebugStringA         logs only
//   Sleep(ms)                  advances virtual time by ms; never really sleeps
//   CreateWaitableTimerExW     the one timer timerHandle(); null when high-resolution timers
//                              are set to be missing and the flags ask for one (flag 0x2)
//   SetWaitableTimer           sets the timer's due time: a negative due time that many
//                              100 ns from now, a positive one absolute; TRUE
//   WaitForSingleObject        on the timer: advances virtual time to its due time (if later);
//                              WAIT_OBJECT_0
//   PeekMessageA               never blocks; posted messages first-in first-out, then WM_QUIT
//                              (no window, wParam = exit code) once PostQuitMessage has been
//                              called; honours the window and range filters and PM_REMOVE;
//                              a message's time and pt are the tick count and cursor when posted
//   TranslateMessage           logs only (no WM_CHAR is generated); returns FALSE
//   DispatchMessageA           calls the procedure of the window's class and returns its result;
//                              0 for a message to no window or to an unknown window
//   PostMessageA               queues the message; FALSE for an unknown non-null window
//   PostQuitMessage            sets the quit pending
//   DefWindowProcA             logs only; returns the set default result (0 after reset)
//   GetSystemMetrics           SM_CXSCREEN / SM_CYSCREEN: the screen size; others 0
//   GetCursorPos               the set cursor; TRUE
//   GetModuleHandleA(null)     moduleHandle(); a named module: null
//   LoadIconA, LoadCursorA     iconHandle(), arrowCursor() for any name
//   RegisterClassA             FALSE (0) when set to fail or when the name is taken;
//                              otherwise an atom from 0xC000 upwards
//   UnregisterClassA           TRUE when the class existed for that module and no window
//                              uses it (it is removed); FALSE otherwise
//   ChangeDisplaySettingsA     the set result
//   AdjustWindowRectEx         leaves the rectangle as it is (borderless styles only); TRUE
//   CreateWindowExA            null when set to fail or when the class is unknown; otherwise
//                              a new window 0x10001, 0x10002, ... (sends no messages)
//   DestroyWindow              TRUE when the window existed (it is removed)
//   SetWindowLongA(GWL_EXSTYLE) stores the extended style, returns the previous one
//   SetLayeredWindowAttributes records the attributes on the window; FALSE (nothing recorded)
//                              unless the window has the layered extended style
//   ShowWindow                 records shown (any command but SW_HIDE); returns whether the
//                              window was shown before
//   SetForegroundWindow        TRUE for an existing window
//   SetFocus, SetActiveWindow  record the window; return the previous one (null at first)
//   Shell_NotifyIconA          logs only; TRUE
//   MessageBoxA                logs only; IDOK, as if the user had pressed OK at once
//
// Log lines: the function name and its arguments in parentheses, separated by ", ". Numbers
// that are counts, sizes, coordinates or codes are decimal; styles, flags, message numbers and
// colours are hexadecimal with "0x" (lower case); handles and pointers are hexadecimal, null
// as 0x0 (hex() builds them); text is in double quotes (a line end or tab in it written as
// \n, \r, \t), null text is null, and a resource
// named by number is #number. Output-only pointer arguments are not logged. Examples:
//   QueryPerformanceFrequency()   QueryPerformanceCounter()   GetTickCount()   Sleep(33)
//   CreateWaitableTimerExW(0x0, 0x0, 0x2, 0x1f0003)   SetWaitableTimer(0x9001, -116667, 0, 0x0, 0x0, 0)
//   WaitForSingleObject(0x9001, 0xffffffff)
//   PeekMessageA(0x0, 0, 0, 0x1)                 (window filter, min, max, remove flag)
//   TranslateMessage(0x10001, 0x100, 65, 0)      (the message's hwnd, message, wParam, lParam)
//   DispatchMessageA(0x10001, 0x100, 65, 0)      PostMessageA(0x10001, 0x8001, 1, 2)
//   PostQuitMessage(0)                           DefWindowProcA(0x10001, 0xbfff, 1, 2)
//   GetSystemMetrics(0)   GetCursorPos()   GetModuleHandleA(null)
//   LoadIconA(0x400000, #1)   LoadCursorA(0x0, #32512)
//   RegisterClassA({style=0x23, lpfnWndProc=0x..., cbClsExtra=0, cbWndExtra=0,
//                   hInstance=0x400000, hIcon=0x7001, hCursor=0x7002, hbrBackground=0x0,
//                   lpszMenuName=null, lpszClassName="TvCoreTemplate"})   (on one line)
//   UnregisterClassA("TvCoreTemplate", 0x400000)
//   ChangeDisplaySettingsA({dmSize=156, dmFields=0x1c0000, dmBitsPerPel=32, dmPelsWidth=1920,
//                           dmPelsHeight=1080}, 0x4)      ChangeDisplaySettingsA(null, 0x0)
//   AdjustWindowRectEx({640, 360, 1280, 720}, 0x86000000, 0, 0x40000)  (left, top, right, bottom)
//   CreateWindowExA(0x40000, "TvCoreTemplate", "TvCoreTemplate", 0x86000000, 640, 360, 640,
//                   360, 0x0, 0x0, 0x400000, 0x0)
//   DestroyWindow(0x10001)   SetWindowLongA(0x10001, -20, 0xc0000)
//   SetLayeredWindowAttributes(0x10001, 0x0, 127, 0x2)        (colour, alpha byte, flags)
//   ShowWindow(0x10001, 5)   SetForegroundWindow(0x10001)   SetFocus(0x10001)
//   SetActiveWindow(0x10001)
//   Shell_NotifyIconA(0x0, {cbSize=..., hWnd=0x10001, uID=0, uFlags=0x7,
//                     uCallbackMessage=0x8000, hIcon=0x7001, szTip="TvCoreTemplate"})
//   OutputDebugStringA("pile: bad option\n")
//   MessageBoxA(0x0, "pile: bad option", "pile", 0x10)      (owner, text, caption, type)
//
// Hooks let a test act while the program runs: atCall runs an action when the n-th call
// (1-based, counted since reset) of a named function begins, before that call is logged and
// takes effect. atFrame(n) is atCall("GetCursorPos", n): the frame loop samples the cursor
// once per frame, after the frame's clock read and before its callback, so inside frame n's
// hook a set cursor is what frame n samples, a posted message is dispatched before frame n+1,
// and advanced time counts in frame n+1's frame time. Several hooks on one call run in the
// order they were added. Hooks may call any simulation:: function.
//
// A runaway test is stopped: any one function called more than callLimit times since reset
// aborts the process with a message on standard error.
#ifndef PLATFORM_SIMULATION_H
#define PLATFORM_SIMULATION_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace simulation {

constexpr std::int64_t callLimit = 1000000;  // calls of one function since reset

// Puts every simulated state back to the values listed above.
void reset();

// Virtual clock.
void setCounterFrequency(std::int64_t countsPerSecond, bool querySucceeds = true);
void advanceTime(std::int64_t nanoseconds);  // adds to virtual time
void setTime(std::int64_t nanoseconds);      // jumps to a virtual time (may be large)
std::int64_t time();                         // nanoseconds of virtual time

// Screen and cursor.
void setScreenSize(int width, int height);  // pixels
void setCursorPos(int x, int y);            // screen pixels

// The program's command line, as GetCommandLineA answers it.
void setCommandLine(const std::string& text);

// Messages arriving from outside the program (the user, another program): queued like
// PostMessageA but without a log line. The window may be any value, also unknown or null.
void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
std::size_t queuedMessages();  // posted messages not yet removed (a pending quit not counted)
bool quitPending();            // PostQuitMessage called and its WM_QUIT not yet removed

// Results of the calls whose failure the framework handles.
void setRegisterClassFails(bool fails);
void setCreateWindowFails(bool fails);
void setDisplayChangeResult(LONG result);     // DISP_CHANGE_SUCCESSFUL, DISP_CHANGE_FAILED, ...
void setDefaultWindowResult(LRESULT result);  // what DefWindowProcA answers
void setHighResolutionTimer(bool available);  // whether a high-resolution timer can be made
HANDLE timerHandle();                         // the handle CreateWaitableTimerExW gives

// Windows and classes in memory.
struct WindowRecord {
    HWND handle;            // the window's handle
    std::string className;  // text
    std::string title;      // text
    DWORD style;            // WS_ flags
    DWORD exStyle;          // WS_EX_ flags, updated by SetWindowLongA(GWL_EXSTYLE)
    int x;                  // screen pixels
    int y;                  // screen pixels
    int width;              // pixels
    int height;             // pixels
    HINSTANCE instance;     // owning module
    bool shown;             // 0 or 1: ShowWindow with a command other than SW_HIDE was called
    bool layered;           // 0 or 1: SetLayeredWindowAttributes was called
    COLORREF layeredKey;    // colour of the last SetLayeredWindowAttributes
    BYTE layeredAlpha;      // 0..255: alpha of the last SetLayeredWindowAttributes
    DWORD layeredFlags;     // LWA_ flags of the last SetLayeredWindowAttributes
};
const WindowRecord* window(HWND handle);  // null when no such window exists
std::size_t windowCount();                // windows that exist
bool classRegistered(const std::string& className);

// Fixed handles the simulation hands out.
HINSTANCE moduleHandle();  // 0x400000: the program's module
HICON iconHandle();        // 0x7001: what LoadIconA returns
HCURSOR arrowCursor();     // 0x7002: what LoadCursorA returns

// The log, oldest first.
const std::vector<std::string>& calls();
std::vector<std::string> named(const std::string& function);  // one function's lines, in order
void clearCalls();                                            // empties the log (counts stay)
std::int64_t callCount(const std::string& function);          // calls since reset
std::string hex(const void* pointer);                         // a handle as the log shows it
// Calls `observer` with every line as it is logged (after that call's hooks); one observer,
// replaced by the next, removed by reset. Lets a test merge this log with another one.
void onEveryCall(std::function<void(const std::string& line)> observer);

// Hooks.
void atCall(const std::string& function, std::int64_t n, std::function<void()> action);
void atFrame(std::int64_t n, std::function<void()> action);

}  // namespace simulation

#endif
