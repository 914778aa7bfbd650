// The simulation's own state and the helpers every simulated call uses. Private to platform/.
#ifndef PLATFORM_SIMULATION_STATE_H
#define PLATFORM_SIMULATION_STATE_H

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/simulation.h"
#include "platform/win32.h"

namespace simulation {

struct ClassRecord {
    WNDCLASSA declaration;  // as registered; lpszClassName points at `name`
    std::string name;       // text: the class name
};

struct State {
    std::int64_t time = 0;                              // nanoseconds of virtual time
    std::int64_t frequency = 10000000;                  // counts per second
    bool frequencySucceeds = true;                      // 0 or 1: QueryPerformanceFrequency succeeds
    int screenWidth = 1920;                             // pixels
    int screenHeight = 1080;                            // pixels
    POINT cursor = {0, 0};                              // screen pixels
    std::string commandLine = "program.exe";            // text: what GetCommandLineA answers
    std::deque<MSG> queue;                              // posted messages, oldest first
    bool quitPending = false;                           // 0 or 1: PostQuitMessage was called
    int quitCode = 0;                                   // exit code of the pending quit
    bool registerClassFails = false;                    // 0 or 1
    bool createWindowFails = false;                     // 0 or 1
    LONG displayChangeResult = DISP_CHANGE_SUCCESSFUL;  // DISP_CHANGE_ code
    LRESULT defaultWindowResult = 0;                    // DefWindowProcA's answer
    bool highResolutionTimer = true;                    // 0 or 1: the system has high-resolution timers
    std::int64_t timerDue = 0;                          // nanoseconds of virtual time the timer is set to
    std::map<std::string, ClassRecord> classes;         // by class name
    std::map<HWND, WindowRecord> windows;               // by handle
    std::uintptr_t nextWindow = 0x10001;                // handle value of the next window
    ATOM nextAtom = 0xC000;                             // atom of the next class
    HWND focus = nullptr;                               // window with the keyboard focus
    HWND active = nullptr;                              // active window
    std::vector<std::string> log;                       // call lines, oldest first
    std::map<std::string, std::int64_t> counts;         // calls since reset, by function
    std::multimap<std::pair<std::string, std::int64_t>, std::function<void()>> hooks;  // by call
    std::function<void(const std::string&)> observer;  // sees each log line, may be empty
};

// The one state, built on first use so that calls made during program initialisation find it.
State& state();

// Starts a simulated call: counts it, runs the hooks placed on it, then logs
// "function(arguments)".
void record(const std::string& function, const std::string& arguments);

// Argument formatting as simulation.h describes it.
std::string hexNumber(std::uint32_t value);                    // 0x1c0000
std::string text(LPCSTR value);                                // "text" or null
std::string resourceName(LPCSTR value);                        // #number or as text()
std::string joined(std::initializer_list<std::string> parts);  // a, b, c

}  // namespace simulation

#endif
