// The simulation's controls and its log: what tests use to set the scene and read the calls.
#include "platform/simulation.h"

#include <cstdio>
#include <cstdlib>

#include "platform/simulation_state.h"

namespace simulation {

State& state() {
    static State current;
    return current;
}

void record(const std::string& function, const std::string& arguments) {
    State& s = state();
    const std::int64_t n = ++s.counts[function];
    if (n > callLimit) {
        std::fprintf(stderr, "simulation: %s called more than %lld times; the test runs away\n",
                     function.c_str(), static_cast<long long>(callLimit));
        std::abort();
    }
    // A hook may add hooks: run a copy of the ones placed before this call.
    std::vector<std::function<void()>> actions;
    const auto range = s.hooks.equal_range({function, n});
    for (auto it = range.first; it != range.second; ++it)
        actions.push_back(it->second);
    for (const auto& action : actions)
        action();
    s.log.push_back(function + "(" + arguments + ")");
    if (s.observer) {
        const std::string line = s.log.back();
        s.observer(line);
    }
}

std::string hexNumber(std::uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%x", static_cast<unsigned>(value));
    return buffer;
}

std::string text(LPCSTR value) {
    if (!value) return "null";
    // Line ends and tabs written as escapes, so that every call stays one line of the log.
    std::string line = "\"";
    for (const char* c = value; *c != '\0'; ++c) {
        if (*c == '\n') {
            line += "\\n";
        } else if (*c == '\r') {
            line += "\\r";
        } else if (*c == '\t') {
            line += "\\t";
        } else {
            line += *c;
        }
    }
    return line + "\"";
}

std::string resourceName(LPCSTR value) {
    const auto number = reinterpret_cast<std::uintptr_t>(value);
    if (value && number <= 0xFFFF) return "#" + std::to_string(number);
    return text(value);
}

std::string joined(std::initializer_list<std::string> parts) {
    std::string result;
    for (const std::string& part : parts) {
        if (!result.empty()) result += ", ";
        result += part;
    }
    return result;
}

std::string hex(const void* pointer) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "0x%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pointer)));
    return buffer;
}

void reset() {
    state() = State{};
}

void setCounterFrequency(std::int64_t countsPerSecond, bool querySucceeds) {
    state().frequency = countsPerSecond;
    state().frequencySucceeds = querySucceeds;
}

void advanceTime(std::int64_t nanoseconds) {
    state().time += nanoseconds;
}
void setTime(std::int64_t nanoseconds) {
    state().time = nanoseconds;
}
std::int64_t time() {
    return state().time;
}

void setScreenSize(int width, int height) {
    state().screenWidth = width;
    state().screenHeight = height;
}

void setCursorPos(int x, int y) {
    state().cursor = {x, y};
}

void setCommandLine(const std::string& text) {
    state().commandLine = text;
}

std::size_t queuedMessages() {
    return state().queue.size();
}
bool quitPending() {
    return state().quitPending;
}

void setRegisterClassFails(bool fails) {
    state().registerClassFails = fails;
}
void setCreateWindowFails(bool fails) {
    state().createWindowFails = fails;
}
void setDisplayChangeResult(LONG result) {
    state().displayChangeResult = result;
}
void setDefaultWindowResult(LRESULT result) {
    state().defaultWindowResult = result;
}

void setHighResolutionTimer(bool available) {
    state().highResolutionTimer = available;
}

HANDLE timerHandle() {
    return reinterpret_cast<HANDLE>(std::uintptr_t{0x9001});
}

const WindowRecord* window(HWND handle) {
    const auto found = state().windows.find(handle);
    return found == state().windows.end() ? nullptr : &found->second;
}

std::size_t windowCount() {
    return state().windows.size();
}

bool classRegistered(const std::string& className) {
    return state().classes.count(className) != 0;
}

HINSTANCE moduleHandle() {
    return reinterpret_cast<HINSTANCE>(std::uintptr_t{0x400000});
}
HICON iconHandle() {
    return reinterpret_cast<HICON>(std::uintptr_t{0x7001});
}
HCURSOR arrowCursor() {
    return reinterpret_cast<HCURSOR>(std::uintptr_t{0x7002});
}

const std::vector<std::string>& calls() {
    return state().log;
}

std::vector<std::string> named(const std::string& function) {
    std::vector<std::string> lines;
    const std::string prefix = function + "(";
    for (const std::string& line : state().log) {
        if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
    }
    return lines;
}

void clearCalls() {
    state().log.clear();
}

std::int64_t callCount(const std::string& function) {
    const auto found = state().counts.find(function);
    return found == state().counts.end() ? 0 : found->second;
}

void atCall(const std::string& function, std::int64_t n, std::function<void()> action) {
    state().hooks.emplace(std::make_pair(function, n), std::move(action));
}

void onEveryCall(std::function<void(const std::string& line)> observer) {
    state().observer = std::move(observer);
}

void atFrame(std::int64_t n, std::function<void()> action) {
    atCall("GetCursorPos", n, std::move(action));
}

}  // namespace simulation
