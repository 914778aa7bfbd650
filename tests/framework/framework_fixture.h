// Every test of the framework and of start-up starts from the one reset of the program-wide
// records (tests/support/program_records.h), with a timeline of its own.
#ifndef TESTS_FRAMEWORK_FRAMEWORK_FIXTURE_H
#define TESTS_FRAMEWORK_FRAMEWORK_FIXTURE_H

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/window_procedure.h"
#include "platform/simulation.h"
#include "tests/support/program_records.h"
#include "tests/support/recording_renderer.h"

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramRecords();
        timeline_.clear();
        rendererLinesSeen_ = 0;
        simulation::onEveryCall([this](const std::string& line) {
            takeRendererLines();
            timeline_.push_back(line);
        });
    }

    // The simulation's and the renderer's logs as one, in call order.
    std::vector<std::string> timeline() {
        takeRendererLines();
        return timeline_;
    }

    // Starts the timeline afresh: what was called so far is left out.
    void restartTimeline() {
        timeline_.clear();
        rendererLinesSeen_ = recordingRenderer().calls.size();
    }

    // The timeline's lines of the given functions, in order. A name alone stands for all its
    // calls; a name with an opening parenthesis and arguments is matched as a line's start.
    std::vector<std::string> timelineOf(std::initializer_list<const char*> functions) {
        std::vector<std::string> lines;
        for (const std::string& line : timeline()) {
            for (const char* function : functions) {
                const std::string start = std::strchr(function, '(') ? function : std::string(function) + "(";
                if (line.rfind(start, 0) == 0) {
                    lines.push_back(line);
                    break;
                }
            }
        }
        return lines;
    }

    // A registered class with the framework's window procedure, and one window of it.
    HWND makeWindow() {
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = windowProcedure;
        windowClass.hInstance = simulation::moduleHandle();
        windowClass.lpszClassName = "test window";
        RegisterClassA(&windowClass);
        const HWND window = CreateWindowExA(0, "test window", "test window", WS_POPUP, 0, 0, 64, 64, nullptr,
                                            nullptr, simulation::moduleHandle(), nullptr);
        simulation::clearCalls();
        timeline_.clear();
        return window;
    }

private:
    void takeRendererLines() {
        const std::vector<std::string>& lines = recordingRenderer().calls;
        for (; rendererLinesSeen_ < lines.size(); ++rendererLinesSeen_) {
            timeline_.push_back(lines[rendererLinesSeen_]);
        }
    }

    std::vector<std::string> timeline_;
    std::size_t rendererLinesSeen_ = 0;
};

#endif
