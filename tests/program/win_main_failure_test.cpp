// Start-up with a program that reports a fatal start-up problem (framework/start_up_failure.h)
// from its options, its set-up or its main task: the message on standard error, the debugger
// output and in a message box captioned with the window's title, the teardown of whatever was
// made (the display mode back and the tray icon removed for a full-screen program with one),
// and the reported exit code. The program's options ask for full screen and a tray icon, as a
// program's options may.
#include <string>
#include <vector>

#include <TarvoCore.h>

#include "framework/app_window.h"
#include "framework/frame_loop.h"
#include "framework/start_up_failure.h"
#include "program/program.h"
#include "tests/framework/framework_fixture.h"

namespace {

enum class Where { nowhere, options, setup, mainTask };

Where failIn = Where::nowhere;  // where the program reports its problem
bool reportTwice = false;       // 0 or 1: report a second problem right after the first
int reportedCode = 3;           // the exit code the report asks for
bool setupRan = false;          // 0 or 1
bool mainRan = false;           // 0 or 1

void failHere(Where here) {
    if (failIn != here) return;
    reportStartUpFailure("failing: cannot go on", reportedCode);
    if (reportTwice) reportStartUpFailure("failing: and another thing", 4);
}

void failingOptions(const char*) {
    appWindow.fullscreen = true;
    appWindow.trayIcon = true;
    failHere(Where::options);
}

void failingSetup(std::int32_t, std::int32_t, std::uint32_t, std::uint32_t) {
    setupRan = true;
    failHere(Where::setup);
}

void failingMain() {
    mainRan = true;
    failHere(Where::mainTask);
    if (failIn == Where::mainTask) return;
    frameLoop().onFrame = [](HWND) { frameLoop().running = false; };
    runFrameLoop();
}

}  // namespace

const Program program = {"Failing Program", 200, 100, 0.0f, failingOptions, failingSetup, failingMain, false};

namespace {

const std::string message = "failing: cannot go on";
const std::string debugLine = "OutputDebugStringA(\"failing: cannot go on\\n\")";
const std::string box = "MessageBoxA(0x0, \"failing: cannot go on\", \"Failing Program\", 0x10)";

class WinMainFailureTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        failIn = Where::nowhere;
        reportTwice = false;
        reportedCode = 3;
        setupRan = false;
        mainRan = false;
    }

    // WinMain's result, with what it wrote to standard error.
    int run(std::string& written) {
        ::testing::internal::CaptureStderr();
        const int code = WinMain(nullptr, nullptr, nullptr, 0);
        written = ::testing::internal::GetCapturedStderr();
        return code;
    }

    std::vector<std::string> startAndEnd() {
        return timelineOf({"TvInitiation", "GetCommandLineA", "RegisterClassA", "ChangeDisplaySettingsA",
                           "CreateWindowExA", "Shell_NotifyIconA", "TvRenderTargetCreate",
                           "OutputDebugStringA", "PeekMessageA", "TvRenderTargetDestroy", "DestroyWindow",
                           "UnregisterClassA", "TvClosure", "MessageBoxA"});
    }
};

TEST_F(WinMainFailureTest, ABadOptionShowsTheMessageAndMakesNoWindow) {
    failIn = Where::options;
    std::string written;

    EXPECT_EQ(run(written), 3);

    EXPECT_EQ(written, message + "\n");
    EXPECT_EQ(startAndEnd(), (std::vector<std::string>{"TvInitiation()", "GetCommandLineA()", debugLine,
                                                       "TvClosure()", box}));
    EXPECT_EQ(simulation::windowCount(), 0u);
    EXPECT_FALSE(setupRan);
    EXPECT_FALSE(mainRan);
}

// With a window made, full screen and a tray icon: the teardown undoes them all before the box.
TEST_F(WinMainFailureTest, AFailedSetUpTearsDownAndSkipsTheMainTask) {
    failIn = Where::setup;
    std::string written;

    EXPECT_EQ(run(written), 3);

    EXPECT_EQ(written, message + "\n");
    const std::vector<std::string> lines = startAndEnd();
    ASSERT_EQ(lines.size(), 15u) << ::testing::PrintToString(lines);
    // The lines that carry a procedure's address or the whole icon record, by their start.
    EXPECT_EQ(lines[2].rfind("RegisterClassA({style=0x23", 0), 0u) << lines[2];
    EXPECT_EQ(lines[5].rfind("Shell_NotifyIconA(0x0, {cbSize=", 0), 0u) << lines[5];
    EXPECT_EQ(lines[10].rfind("Shell_NotifyIconA(0x2, {cbSize=", 0), 0u) << lines[10];
    const std::string target = "{empty=0, kind=1, spare=0, id=1}";
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "TvInitiation()",
                  "GetCommandLineA()",
                  lines[2],
                  "ChangeDisplaySettingsA({dmSize=156, dmFields=0x1c0000, dmBitsPerPel=32, "
                  "dmPelsWidth=1920, dmPelsHeight=1080}, 0x4)",
                  "CreateWindowExA(0x40000, \"Failing Program\", \"Failing Program\", 0x86000000, 0, 0, "
                  "1920, 1080, 0x0, 0x0, 0x400000, 0x0)",
                  lines[5],
                  "TvRenderTargetCreate(&" + target + ", 0x10001, 68, 32, 1, 0)",
                  debugLine,
                  "ChangeDisplaySettingsA(null, 0x0)",
                  "TvRenderTargetDestroy(" + target + ")",
                  lines[10],
                  "DestroyWindow(0x10001)",
                  "UnregisterClassA(\"Failing Program\", 0x400000)",
                  "TvClosure()",
                  box,
              }))
        << "no frame loop (no PeekMessageA), the box after the teardown";
    EXPECT_EQ(simulation::windowCount(), 0u);
    EXPECT_TRUE(setupRan);
    EXPECT_FALSE(mainRan);
}

TEST_F(WinMainFailureTest, AFailedMainTaskEndsWithItsCodeAfterTheTeardown) {
    failIn = Where::mainTask;
    std::string written;

    EXPECT_EQ(run(written), 3);

    EXPECT_EQ(written, message + "\n");
    EXPECT_EQ(timelineOf({"OutputDebugStringA", "ChangeDisplaySettingsA(null", "Shell_NotifyIconA(0x2",
                          "DestroyWindow", "TvClosure", "MessageBoxA"}),
              (std::vector<std::string>{debugLine, "ChangeDisplaySettingsA(null, 0x0)",
                                        simulation::named("Shell_NotifyIconA").at(1),
                                        "DestroyWindow(0x10001)", "TvClosure()", box}));
    EXPECT_TRUE(mainRan);
}

TEST_F(WinMainFailureTest, TheFirstReportIsShownAndReturnedAndEveryOneWritten) {
    failIn = Where::options;
    reportTwice = true;
    std::string written;

    EXPECT_EQ(run(written), 3);

    EXPECT_EQ(written, "failing: cannot go on\nfailing: and another thing\n");
    EXPECT_EQ(simulation::named("OutputDebugStringA"),
              (std::vector<std::string>{debugLine, "OutputDebugStringA(\"failing: and another thing\\n\")"}));
    EXPECT_EQ(simulation::named("MessageBoxA"), std::vector<std::string>{box});
}

// 1 is a complete run's result and 0 a window that could not be made: a failure never leaves
// with either, but with 2. Every other code is kept.
TEST_F(WinMainFailureTest, AFailureNeverLeavesWithTheCodesOfARunOrAMissingWindow) {
    const struct {
        int reported;
        int returned;
    } cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 3}, {-1, -1}, {255, 255}, {-2147483647 - 1, -2147483647 - 1}};
    for (const auto& c : cases) {
        SetUp();  // each case from fresh records
        failIn = Where::setup;
        reportedCode = c.reported;
        std::string written;

        EXPECT_EQ(run(written), c.returned) << "reported " << c.reported;
        EXPECT_EQ(written, message + "\n");
        EXPECT_EQ(simulation::named("MessageBoxA"), std::vector<std::string>{box});
    }
}

TEST_F(WinMainFailureTest, WithoutAReportNothingIsShownAndTheRunEndsWith1) {
    std::string written;

    EXPECT_EQ(run(written), 1);

    EXPECT_EQ(written, "");
    EXPECT_TRUE(simulation::named("OutputDebugStringA").empty());
    EXPECT_TRUE(simulation::named("MessageBoxA").empty());
    EXPECT_TRUE(mainRan);
}

}  // namespace
