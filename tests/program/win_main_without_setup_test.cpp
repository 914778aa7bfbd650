// Start-up with a program that gives no set-up (tv_add_program without SETUP): the window is
// made, the frame-rate limit set and the main task run as always; no set-up is called.
#include <string>
#include <vector>

#include <TarvoCore.h>

#include "framework/app_window.h"
#include "framework/frame_loop.h"
#include "framework/input_state.h"
#include "program/program.h"
#include "tests/framework/framework_fixture.h"

namespace {

float limitInTheTask = 0.0f;  // frames per second: the frame loop's limit as the task found it

void mainTask() {
    limitInTheTask = frameLoop().fpsLimit;
    TvRenderScene(TV_CLEAR_COLOUR_AND_DEPTH);
}

}  // namespace

const Program program = {"No Setup", 200, 100, 25.0f, nullptr, nullptr, mainTask, false};

namespace {

using WinMainWithoutSetup = FrameworkTest;

TEST_F(WinMainWithoutSetup, MakesTheWindowAndRunsTheMainTask) {
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 1);

    EXPECT_EQ(limitInTheTask, 25.0f);
    EXPECT_EQ(
        timelineOf({"CreateWindowExA", "TvRenderTargetCreate", "TvRenderTargetActivate", "TvRenderScene",
                    "TvRenderTargetDestroy", "TvClosure"}),
        (std::vector<std::string>{
            "CreateWindowExA(0x40000, \"No Setup\", \"No Setup\", 0x86000000, 860, 490, "
            "200, 100, 0x0, 0x0, 0x400000, 0x0)",
            "TvRenderTargetCreate(&{empty=0, kind=1, spare=0, id=1}, 0x10001, 68, 32, 1, 0)",
            "TvRenderScene(35)", "TvRenderTargetDestroy({empty=0, kind=1, spare=0, id=1})", "TvClosure()"}));
}

}  // namespace
