// Start-up and shutdown with the small program of the tests (test_program.h), on the Win32
// stand-in and the recording renderer: the window from the program's record, the order of a
// whole run, the set-up's arguments, results, and the exit releases.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "framework/app_window.h"
#include "framework/frame_loop.h"
#include "framework/task_list.h"
#include "test_program.h"
#include "tests/framework/framework_fixture.h"

namespace {

const std::string window = "0x10001";  // the first window the simulation makes
// The render target as the recording renderer fills it, and as its two words.
const std::string target = "{empty=0, kind=1, spare=0, id=1}";
constexpr std::uint32_t targetFirstWord = 0x100;  // empty 0, kind 1, spare 0, little-endian
constexpr std::uint32_t targetSecondWord = 1;

// Ends the run the way a user does: Escape is pressed before the first frame.
void pressEscapeAtOnce() {
    simulation::atCall("PeekMessageA", 1,
                       [] { simulation::post(appWindow.window, WM_KEYDOWN, VK_ESCAPE, 0x00010001); });
}

int runWinMain() {
    return WinMain(nullptr, nullptr, nullptr, 0);
}

// The program-wide records from the fixture's reset, and the test program's log empty.
class WinMainTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        setupCalls.clear();
    }
};

// Escape posted during frame 3 reaches the program before frame 4, which still draws.
TEST_F(WinMainTest, CompleteRunInOrder) {
    simulation::atFrame(3, [] { simulation::post(appWindow.window, WM_KEYDOWN, VK_ESCAPE, 0); });

    EXPECT_EQ(runWinMain(), 1);

    // The 321 by 201 window centred on the 1920 by 1080 screen: 960 - 160, 540 - 100.
    EXPECT_EQ(timelineOf({"TvInitiation", "GetSystemMetrics", "RegisterClassA", "CreateWindowExA",
                          "ShowWindow", "TvRenderTargetCreate", "TvRenderTargetActivate", "TvRenderScene",
                          "TvRenderTargetDestroy", "DestroyWindow", "UnregisterClassA", "TvClosure"}),
              (std::vector<std::string>{
                  "TvInitiation()",
                  "GetSystemMetrics(0)",
                  "GetSystemMetrics(1)",
                  simulation::named("RegisterClassA").at(0),
                  "CreateWindowExA(0x40000, \"Test Program\", \"Test Program\", 0x86000000, 800, 440, 321, "
                  "201, 0x0, 0x0, 0x400000, 0x0)",
                  "ShowWindow(" + window + ", 5)",
                  "TvRenderTargetCreate(&" + target + ", " + window + ", 68, 32, 1, 0)",
                  "TvRenderTargetActivate(" + target + ")",
                  "TvRenderScene(35)",
                  "TvRenderScene(35)",
                  "TvRenderScene(35)",
                  "TvRenderScene(35)",
                  "TvRenderTargetDestroy(" + target + ")",
                  "DestroyWindow(" + window + ")",
                  "UnregisterClassA(\"Test Program\", 0x400000)",
                  "TvClosure()",
              }));
    EXPECT_NE(simulation::named("RegisterClassA").at(0).find("lpszClassName=\"Test Program\""),
              std::string::npos);
    EXPECT_STREQ(appWindow.title, "Test Program");
    EXPECT_EQ(appWindow.colourDepth, 32);
    EXPECT_EQ(taskList.count, 1u) << "the task is freed at exit, not before";
    EXPECT_TRUE(taskList.position.atEnd);
    EXPECT_EQ(taskList.position.task, nullptr);
    EXPECT_EQ(taskList.firstTask->entry, testMain);
}

TEST_F(WinMainTest, SetupGetsTheWindowSizeAndTheTargetUnderTheProgramsFrameRateLimit) {
    pressEscapeAtOnce();

    EXPECT_EQ(runWinMain(), 1);

    ASSERT_EQ(setupCalls.size(), 1u);
    EXPECT_EQ(setupCalls[0].width, 321);
    EXPECT_EQ(setupCalls[0].height, 201);
    EXPECT_EQ(setupCalls[0].targetFirstWord, targetFirstWord);
    EXPECT_EQ(setupCalls[0].targetSecondWord, targetSecondWord);
    EXPECT_EQ(setupCalls[0].fpsLimit, 50.0f) << "the limit is set before the set-up runs";
    EXPECT_EQ(frameLoop().fpsLimit, 50.0f);
}

TEST_F(WinMainTest, CloseRequestEndsTheRunToo) {
    simulation::atFrame(2, [] { simulation::post(appWindow.window, WM_CLOSE, 0, 0); });

    EXPECT_EQ(runWinMain(), 1);

    EXPECT_EQ(recordingRenderer().named("TvRenderScene").size(), 2u);
    EXPECT_EQ(recordingRenderer().calls.back(), "TvClosure()");
}

struct GeometryCase {
    const char* name;
    int screenWidth;   // pixels
    int screenHeight;  // pixels
    bool fullscreen;
    std::int32_t left, top, width, height;  // expected AppWindow fields, worked out by hand
};

// Test listings print a case by its name, never its padding bytes.
void PrintTo(const GeometryCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowGeometryTest : public WinMainTest, public ::testing::WithParamInterface<GeometryCase> {};

// Windowed: half the screen less half the program's 321 by 201 (160 and 100, truncated).
INSTANTIATE_TEST_SUITE_P(
    Screens, WindowGeometryTest,
    ::testing::Values(GeometryCase{"screen_1920_by_1080", 1920, 1080, false, 800, 440, 321, 201},
                      GeometryCase{"odd_width", 1365, 768, false, 522, 284, 321, 201},
                      GeometryCase{"odd_height", 1280, 1023, false, 480, 411, 321, 201},
                      GeometryCase{"smaller_than_the_window", 300, 200, false, -10, 0, 321, 201},
                      GeometryCase{"odd_and_smaller_than_the_window", 301, 199, false, -10, -1, 321, 201},
                      GeometryCase{"full_screen", 1920, 1080, true, 0, 0, 1920, 1080}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

TEST_P(WindowGeometryTest, FromTheScreenAndTheProgramsSize) {
    const GeometryCase& c = GetParam();
    simulation::setScreenSize(c.screenWidth, c.screenHeight);
    appWindow.fullscreen = c.fullscreen;
    pressEscapeAtOnce();

    EXPECT_EQ(runWinMain(), 1);

    EXPECT_EQ(appWindow.left, c.left);
    EXPECT_EQ(appWindow.top, c.top);
    EXPECT_EQ(appWindow.width, c.width);
    EXPECT_EQ(appWindow.height, c.height);
    const std::string size = std::to_string(c.width) + ", " + std::to_string(c.height);
    EXPECT_EQ(simulation::named("CreateWindowExA").at(0),
              "CreateWindowExA(0x40000, \"Test Program\", \"Test Program\", 0x86000000, " +
                  std::to_string(c.left) + ", " + std::to_string(c.top) + ", " + size +
                  ", 0x0, 0x0, 0x400000, 0x0)");
    ASSERT_EQ(setupCalls.size(), 1u);
    EXPECT_EQ(setupCalls[0].width, c.width) << "the set-up gets the window's size";
    EXPECT_EQ(setupCalls[0].height, c.height);
    const std::vector<std::string> modes = simulation::named("ChangeDisplaySettingsA");
    if (c.fullscreen) {
        EXPECT_EQ(modes,
                  (std::vector<std::string>{"ChangeDisplaySettingsA({dmSize=156, dmFields=0x1c0000, "
                                            "dmBitsPerPel=32, dmPelsWidth=1920, dmPelsHeight=1080}, 0x4)",
                                            "ChangeDisplaySettingsA(null, 0x0)"}));
    } else {
        EXPECT_TRUE(modes.empty());
    }
}

struct FailureCase {
    const char* name;
    bool classFails;  // else the window fails
    std::vector<std::string> rendererCalls;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class StartUpFailureTest : public WinMainTest, public ::testing::WithParamInterface<FailureCase> {};

INSTANTIATE_TEST_SUITE_P(
    WindowParts, StartUpFailureTest,
    ::testing::Values(
        FailureCase{"class", true, {"TvInitiation()"}},
        FailureCase{
            "window", false, {"TvInitiation()", "TvRenderTargetDestroy({empty=1, kind=0, spare=0, id=0})"}}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_P(StartUpFailureTest, EndsStartUpAtOnce) {
    const FailureCase& c = GetParam();
    simulation::setRegisterClassFails(c.classFails);
    simulation::setCreateWindowFails(!c.classFails);

    EXPECT_EQ(runWinMain(), 0);

    EXPECT_EQ(recordingRenderer().calls, c.rendererCalls) << "no set-up, no closure";
    EXPECT_TRUE(setupCalls.empty()) << "the set-up was not called";
    EXPECT_TRUE(simulation::named("PeekMessageA").empty()) << "the task was not run";
    EXPECT_EQ(taskList.count, 1u);
    EXPECT_FALSE(taskList.position.atEnd) << "rewound onto the task, never run";
}

// The exit releases run after WinMain, when the process exits. This check runs later still:
// a destructor function of the test program runs after every function queued with atexit.
bool reportAtExit = false;

__attribute__((destructor)) void reportRecordsAtExit() {
    if (!reportAtExit) return;
    std::fprintf(stderr, "at exit: %u tasks, first task %s, title %s\n",
                 static_cast<unsigned>(taskList.count), taskList.firstTask ? "kept" : "none",
                 appWindow.title ? appWindow.title : "none");
}

TEST_F(WinMainTest, ExitReleasesTheTasksAndTheTitle) {
    const char* const released = "at exit: 0 tasks, first task none, title none";
    EXPECT_EXIT(
        {
            pressEscapeAtOnce();
            const int result = runWinMain();
            reportAtExit = true;
            std::exit(result == 1 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), released)
        << "after a complete run";
    EXPECT_EXIT(
        {
            simulation::setCreateWindowFails(true);
            const int result = runWinMain();
            reportAtExit = true;
            std::exit(result == 0 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), released)
        << "after a failed start-up";
}

}  // namespace
