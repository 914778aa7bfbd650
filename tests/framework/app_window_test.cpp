// The window record's create and destroy: the platform and rendering calls, in order, for the
// defaults and for each setting that changes them.
#include "framework/app_window.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "framework/render_target_words.h"
#include "framework/window_procedure.h"
#include "tests/framework/framework_fixture.h"

namespace {

const std::string window = "0x10001";  // the first window the simulation makes

std::string registerClassLine(const std::string& className) {
    return "RegisterClassA({style=0x23, lpfnWndProc=" +
           simulation::hex(reinterpret_cast<const void*>(windowProcedure)) +
           ", cbClsExtra=0, cbWndExtra=0, hInstance=0x400000, hIcon=0x7001, hCursor=0x7002, "
           "hbrBackground=0x0, lpszMenuName=null, lpszClassName=\"" +
           className + "\"})";
}

std::string trayLine(const char* command, const std::string& hWnd, int id, const char* flags,
                     const char* hIcon, const std::string& tip) {
    return std::string("Shell_NotifyIconA(") + command +
           ", {cbSize=" + std::to_string(sizeof(NOTIFYICONDATAA)) + ", hWnd=" + hWnd +
           ", uID=" + std::to_string(id) + ", uFlags=" + flags + ", uCallbackMessage=0x8000, hIcon=" + hIcon +
           ", szTip=\"" + tip + "\"})";
}

class AppWindowTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        record.setTitle(AppWindow::defaultTitle);
    }

    void TearDown() override { record.setTitle(nullptr); }

    AppWindow record;  // at its defaults, as program initialisation leaves it
};

TEST_F(AppWindowTest, DefaultsMakeAPlainShownWindowWithARenderTarget) {
    ASSERT_TRUE(record.create());
    const std::string target = formatHandle(record.renderTarget);
    EXPECT_EQ(timeline(), (std::vector<std::string>{
                              "GetModuleHandleA(null)",
                              "LoadIconA(0x400000, #1)",
                              "LoadCursorA(0x0, #32512)",
                              registerClassLine("Tarvo Core Framework"),
                              "AdjustWindowRectEx({0, 0, 1, 1}, 0x86000000, 0, 0x40000)",
                              "CreateWindowExA(0x40000, \"Tarvo Core Framework\", \"Tarvo Core "
                              "Framework\", 0x86000000, 0, 0, 1, 1, 0x0, 0x0, 0x400000, 0x0)",
                              "ShowWindow(" + window + ", 5)",
                              "SetForegroundWindow(" + window + ")",
                              "SetFocus(" + window + ")",
                              "SetActiveWindow(" + window + ")",
                              "TvRenderTargetCreate(&" + target + ", " + window + ", 68, 24, 1, 0)",
                          }));
    EXPECT_EQ(target, "{empty=0, kind=1, spare=0, id=1}");
    EXPECT_EQ(simulation::hex(record.window), window);
    EXPECT_EQ(record.instance, simulation::moduleHandle());
    EXPECT_TRUE(simulation::window(record.window)->shown);
    EXPECT_FALSE(simulation::window(record.window)->layered);

    record.destroy();
}

TEST_F(AppWindowTest, DestroyUndoesCreateInReverse) {
    ASSERT_TRUE(record.create());
    restartTimeline();

    record.destroy();

    EXPECT_EQ(timeline(), (std::vector<std::string>{
                              "TvRenderTargetDestroy({empty=0, kind=1, spare=0, id=1})",
                              "DestroyWindow(" + window + ")",
                              "UnregisterClassA(\"Tarvo Core Framework\", 0x400000)",
                          }));
    EXPECT_EQ(record.window, nullptr);
    EXPECT_EQ(record.instance, nullptr);
    EXPECT_EQ(formatHandle(record.renderTarget), "{empty=0, kind=1, spare=0, id=1}") << "kept";
    EXPECT_EQ(simulation::windowCount(), 0u);
    EXPECT_FALSE(simulation::classRegistered("Tarvo Core Framework"));
}

TEST_F(AppWindowTest, RenderTargetFailureStillMakesTheWindow) {
    recordingRenderer().renderTargetCreateResult = 0;
    EXPECT_TRUE(record.create());
    EXPECT_EQ(record.renderTarget.empty, 1);
    record.destroy();
}

struct LayeringCase {
    const char* name;
    float opacity;
    bool useColourKey;
    std::vector<std::string> calls;  // from window creation to showing
};

void PrintTo(const LayeringCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string create = "CreateWindowExA";
const std::string layered = "SetWindowLongA(" + window + ", -20, 0xc0000)";
const std::string show = "ShowWindow(" + window + ", 5)";

std::string attributes(int alpha, const char* flags) {
    return "SetLayeredWindowAttributes(" + window + ", 0xff00ff, " + std::to_string(alpha) + ", " + flags +
           ")";
}

class Layering : public AppWindowTest, public testing::WithParamInterface<LayeringCase> {};

TEST_P(Layering, ByOpacityAndColourKey) {
    const LayeringCase& c = GetParam();
    record.opacity = c.opacity;
    record.useColourKey = c.useColourKey;
    record.colourKey = 0xFF00FF;

    ASSERT_TRUE(record.create());

    std::vector<std::string> calls =
        timelineOf({"CreateWindowExA", "SetWindowLongA", "SetLayeredWindowAttributes", "ShowWindow"});
    ASSERT_FALSE(calls.empty());
    calls.front() = calls.front().substr(0, create.size());
    EXPECT_EQ(calls, c.calls);
    record.destroy();
}

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    AppWindowTest, Layering,
    testing::Values(
        LayeringCase{"opaque", 1.0f, false, {create, show}},
        LayeringCase{"half", 0.5f, false, {create, layered, attributes(127, "0x2"), show}},
        LayeringCase{
            "half, keyed",
            0.5f,
            true,
            {create, layered, attributes(127, "0x2"), attributes(127, "0x1"), attributes(127, "0x3"), show}},
        LayeringCase{"opaque, keyed", 1.0f, true, {create, layered, attributes(255, "0x1"), show}},
        LayeringCase{"below zero", -0.2f, false, {create, layered, attributes(0, "0x2"), show}},
        // 0.996075 x 255 is 253.9991: truncated, not rounded, to 253.
        LayeringCase{
            "just below 254 / 255", 0.996075f, false, {create, layered, attributes(253, "0x2"), show}},
        LayeringCase{"above one, keyed", 1.5f, true, {create, layered, attributes(255, "0x1"), show}},
        // Not a number is not below 1: opaque, as 1 is.
        LayeringCase{"not a number", nan, false, {create, show}},
        LayeringCase{"not a number, keyed", nan, true, {create, layered, attributes(255, "0x1"), show}},
        LayeringCase{
            "negative not a number, keyed", -nan, true, {create, layered, attributes(255, "0x1"), show}}));

TEST_F(AppWindowTest, WithoutTaskbarButtonItIsAToolWindow) {
    record.showInTaskbar = false;
    record.opacity = 0.5f;
    ASSERT_TRUE(record.create());
    EXPECT_EQ(simulation::named("AdjustWindowRectEx"),
              (std::vector<std::string>{"AdjustWindowRectEx({0, 0, 1, 1}, 0x86000000, 0, 0x80)"}));
    EXPECT_EQ(simulation::named("CreateWindowExA").at(0).substr(0, 21), "CreateWindowExA(0x80,");
    EXPECT_EQ(simulation::named("SetWindowLongA"),
              (std::vector<std::string>{"SetWindowLongA(" + window + ", -20, 0x80080)"}));
    record.destroy();
}

TEST_F(AppWindowTest, InvisibleWindowIsNeverShownOrActivated) {
    record.visible = false;
    ASSERT_TRUE(record.create());
    EXPECT_TRUE(timelineOf({"ShowWindow", "SetForegroundWindow", "SetFocus", "SetActiveWindow"}).empty());
    ASSERT_NE(simulation::window(record.window), nullptr);
    EXPECT_FALSE(simulation::window(record.window)->shown);
    EXPECT_EQ(recordingRenderer().named("TvRenderTargetCreate").size(), 1u);
    record.destroy();
}

TEST_F(AppWindowTest, TrayIconsTakeIdentifiersInTurnAndTheTitleAsTip) {
    record.trayIcon = true;
    ASSERT_TRUE(record.create());
    EXPECT_EQ(timelineOf({"SetActiveWindow", "Shell_NotifyIconA", "TvRenderTargetCreate"}).at(1),
              trayLine("0x0", window, 0, "0x7", "0x7001", "Tarvo Core Framework"))
        << "added after activation, before the render target";
    EXPECT_EQ(simulation::named("LoadIconA"),
              (std::vector<std::string>{"LoadIconA(0x400000, #1)", "LoadIconA(0x400000, #1)"}))
        << "class icon and tray icon, both resource 1";
    EXPECT_EQ(nextTrayIconId, 1);

    restartTimeline();
    record.destroy();
    EXPECT_EQ(timelineOf({"TvRenderTargetDestroy", "Shell_NotifyIconA", "DestroyWindow"}),
              (std::vector<std::string>{"TvRenderTargetDestroy({empty=0, kind=1, spare=0, id=1})",
                                        trayLine("0x2", window, 0, "0x0", "0x7001", "Tarvo Core Framework"),
                                        "DestroyWindow(" + window + ")"}));
    EXPECT_TRUE(record.trayIcon) << "kept after destroy";

    AppWindow second;
    second.setTitle("second");
    second.trayIcon = true;
    ASSERT_TRUE(second.create());
    EXPECT_EQ(simulation::named("Shell_NotifyIconA").back(),
              trayLine("0x0", "0x10002", 1, "0x7", "0x7001", "second"));
    EXPECT_EQ(nextTrayIconId, 2);
    second.destroy();
    second.setTitle(nullptr);
}

TEST_F(AppWindowTest, LongTitleIsCutToFitTheTip) {
    const std::string title(200, 'x');
    record.setTitle(title.c_str());
    record.trayIcon = true;
    // Whatever the tip field held before, the cut tip ends in a terminator.
    std::memset(record.notifyIcon.szTip, 'y', sizeof record.notifyIcon.szTip);
    ASSERT_TRUE(record.create());
    EXPECT_EQ(std::string(record.notifyIcon.szTip), std::string(127, 'x'));
    EXPECT_EQ(record.notifyIcon.szTip[127], '\0');
    EXPECT_TRUE(simulation::classRegistered(title)) << "the class keeps the whole title";
    record.destroy();
}

TEST_F(AppWindowTest, FullScreenModeIsRequestedAndRestored) {
    record.fullscreen = true;
    record.width = 1920;
    record.height = 1080;
    record.colourDepth = 32;
    ASSERT_TRUE(record.create());
    EXPECT_EQ(timelineOf({"RegisterClassA", "ChangeDisplaySettingsA", "AdjustWindowRectEx"}).at(1),
              "ChangeDisplaySettingsA({dmSize=156, dmFields=0x1c0000, dmBitsPerPel=32, "
              "dmPelsWidth=1920, dmPelsHeight=1080}, 0x4)");
    EXPECT_TRUE(record.fullscreen);

    restartTimeline();
    record.destroy();
    EXPECT_EQ(timeline().at(0), "ChangeDisplaySettingsA(null, 0x0)");
    EXPECT_EQ(timeline().at(1), "TvRenderTargetDestroy({empty=0, kind=1, spare=0, id=1})");
}

TEST_F(AppWindowTest, RefusedFullScreenModeFallsBackToAWindow) {
    simulation::setDisplayChangeResult(DISP_CHANGE_BADMODE);
    record.fullscreen = true;
    record.left = 10;
    record.top = 20;
    record.width = 800;
    record.height = 600;
    ASSERT_TRUE(record.create());
    EXPECT_FALSE(record.fullscreen);
    const simulation::WindowRecord* made = simulation::window(record.window);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->x, 10);
    EXPECT_EQ(made->y, 20);
    EXPECT_EQ(made->width, 800);
    EXPECT_EQ(made->height, 600);

    simulation::clearCalls();
    record.destroy();
    EXPECT_TRUE(simulation::named("ChangeDisplaySettingsA").empty()) << "the display was left alone";
}

TEST_F(AppWindowTest, FailedClassRegistrationUndoesNothing) {
    simulation::setRegisterClassFails(true);
    record.fullscreen = true;
    record.trayIcon = true;

    EXPECT_FALSE(record.create());

    EXPECT_EQ(timeline(), (std::vector<std::string>{"GetModuleHandleA(null)", "LoadIconA(0x400000, #1)",
                                                    "LoadCursorA(0x0, #32512)",
                                                    registerClassLine("Tarvo Core Framework")}));
    EXPECT_EQ(record.instance, simulation::moduleHandle()) << "stays recorded";
}

TEST_F(AppWindowTest, FailedWindowRunsDestroyInFull) {
    simulation::setCreateWindowFails(true);
    record.fullscreen = true;
    record.trayIcon = true;

    EXPECT_FALSE(record.create());

    std::vector<std::string> calls = timeline();
    const auto created = std::find_if(calls.begin(), calls.end(), [](const std::string& line) {
        return line.rfind("CreateWindowExA(", 0) == 0;
    });
    ASSERT_NE(created, calls.end());
    EXPECT_EQ(std::vector<std::string>(created + 1, calls.end()),
              (std::vector<std::string>{"ChangeDisplaySettingsA(null, 0x0)",
                                        "TvRenderTargetDestroy({empty=1, kind=0, spare=0, id=0})",
                                        trayLine("0x2", "0x0", 0, "0x0", "0x0", ""), "DestroyWindow(0x0)",
                                        "UnregisterClassA(\"Tarvo Core Framework\", 0x400000)"}));
    EXPECT_FALSE(simulation::classRegistered("Tarvo Core Framework"));
    EXPECT_EQ(record.window, nullptr);
    EXPECT_EQ(record.instance, nullptr);
    EXPECT_EQ(nextTrayIconId, 0) << "no icon was added";
}

TEST_F(AppWindowTest, TitleIsAnExactCopy) {
    char text[] = "TvCoreTemplate";
    record.setTitle(text);
    text[0] = 'X';
    EXPECT_STREQ(record.title, "TvCoreTemplate");
    record.setTitle(nullptr);
    EXPECT_EQ(record.title, nullptr);
}

}  // namespace
