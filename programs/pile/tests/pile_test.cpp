// The pile's set-up and frames against the real physics library, the framework's records, the
// Win32 stand-in and the recording renderer. Every test starts from the shared reset, so the
// physics world holds only the pile's own bodies.
#include "pile.h"

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "framework/app_window.h"
#include "framework/frame_loop.h"
#include "framework/input_state.h"
#include "framework/start_up_failure.h"
#include "platform/simulation.h"
#include "tests/support/program_records.h"
#include "tests/support/recording_renderer.h"

namespace {

constexpr std::uint32_t targetFirstWord = 0x100;  // a render target: empty 0, kind 1, id 7
constexpr std::uint32_t targetSecondWord = 7;

double get(std::int32_t body, std::int32_t property) {
    return orvPhysicsGet(ORV_BODY, property, static_cast<std::uint32_t>(body));
}

// The pile of ten bodies in its 960 by 540 window, centred on the 1280 by 720 screen.
class PileTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramRecords();
        pile = Pile{};
        appWindow.left = 160;
        appWindow.top = 90;
        appWindow.width = 960;
        appWindow.height = 540;
    }

    // The options as start-up reads them, then the set-up.
    void setUp() {
        pileOptions("\"C:\\pile\\pile.exe\" --bodies 10");
        ASSERT_FALSE(startUpFailure().reported);
        pileSetup(960, 540, targetFirstWord, targetSecondWord);
    }

    // A frame with the pointer at (x, y) of the window; the input edges cleared after it.
    void frameWithPointerAt(int x, int y) {
        inputState().cursor = POINT{160 + x, 90 + y};
        pileFrame(nullptr);
        inputState().clearEdges();
    }
};

TEST_F(PileTest, SetupMakesThePointerBodiesAndTheFallingBodiesFromTheCommandLine) {
    setUp();

    EXPECT_EQ(pile.bodyCount, 10);
    EXPECT_EQ(pile.pointerBodies[1], pile.pointerBodies[0] + 1);
    EXPECT_EQ(pile.firstBody, pile.pointerBodies[1] + 1);
    for (int group = 0; group < 2; ++group) {
        SCOPED_TRACE(group);
        const std::int32_t body = pile.pointerBodies[group];
        EXPECT_EQ(get(body, ORV_GROUP), group);
        EXPECT_EQ(get(body, ORV_RADIUS), 40.0);
        EXPECT_EQ(get(body, ORV_WEIGHT), 0.0) << "gravity leaves the pointer bodies alone";
    }
    for (std::int32_t i = 0; i < pile.bodyCount; ++i) {
        SCOPED_TRACE(i);
        const std::int32_t body = pile.firstBody + i;
        const double radius = get(body, ORV_RADIUS);
        EXPECT_EQ(get(body, ORV_GROUP), i % 2);
        EXPECT_TRUE(radius >= 4.0 && radius <= 12.0 && radius == static_cast<int>(radius)) << radius;
        EXPECT_GT(get(body, ORV_WEIGHT), 0.0);
        EXPECT_TRUE(get(body, ORV_X) >= 0.0 && get(body, ORV_X) <= 960.0) << get(body, ORV_X);
        EXPECT_TRUE(get(body, ORV_Y) >= 0.0 && get(body, ORV_Y) <= 540.0) << get(body, ORV_Y);
    }
    // The template's rendering set-up, as every program starts from it.
    EXPECT_EQ(recordingRenderer().calls,
              (std::vector<std::string>{"TvRenderTargetActivate({empty=0, kind=1, spare=0, id=7})",
                                        "TvRenderVsync(0)", "TvSetState(78, 960)", "TvSetState(79, 540)",
                                        "TvRenderViewport()", "TvSetState(81, -1.0)", "TvSetState(82, 1.0)",
                                        "TvSetState(100, 1)", "TvSetState(236, 1.0, 1.0, 1.0, 1.0)",
                                        "TvSetState(237, 1.0, 1.0, 1.0, 1.0)", "TvSetState(146, 1)",
                                        "TvSetState(147, 156, 157)", "TvSetState(92, 35)"}));
}

TEST_F(PileTest, ABadCommandLineIsReportedWithCode2) {
    ::testing::internal::CaptureStderr();
    pileOptions("pile.exe --bodies many");
    const std::string written = ::testing::internal::GetCapturedStderr();

    const std::string message = "pile: --bodies takes a whole number from 0 to " +
                                std::to_string(mostBodies) +
                                ", not 'many'; usage: " + "pile.exe [--bodies N], N from 0 to " +
                                std::to_string(mostBodies) + " (default 2000)";
    EXPECT_TRUE(startUpFailure().reported);
    EXPECT_EQ(startUpFailure().exitCode, 2);
    EXPECT_EQ(startUpFailure().message, message);
    EXPECT_EQ(written, message + "\n");
    EXPECT_EQ(simulation::named("OutputDebugStringA"),
              (std::vector<std::string>{"OutputDebugStringA(\"" + message + "\\n\")"}));
}

TEST_F(PileTest, AFrameDrawsEveryBodyAsADiscOfItsGroupsColourAndThePointerBodyLast) {
    setUp();
    recordingRenderer().reset();

    frameWithPointerAt(300, 200);

    const RecordingRenderer& renderer = recordingRenderer();
    EXPECT_EQ(renderer.named("TvSetState"),
              (std::vector<std::string>{"TvSetState(237, 1.0, 1.0, 1.0, 1.0)",
                                        // The figures' panel and text, last.
                                        "TvSetState(100, 0)", "TvSetState(237, 1.0, 1.0, 1.0, 0.875)",
                                        "TvSetState(100, 1)", "TvSetState(237, 0.0, 0.0, 0.0, 1.0)"}));
    EXPECT_TRUE(renderer.named("TvPrimitiveBegin").empty());
    EXPECT_EQ(renderer.named("TvCameraOrtho"),
              (std::vector<std::string>{"TvCameraOrtho(0.0, 0.0, 960.0, 540.0, 0.0)"}));
    EXPECT_EQ(renderer.calls.back(), "TvRenderScene(35)");
    // One batch, a square of 2 radii a disc: five of each group, then the pointer body.
    const std::vector<std::string> batches = renderer.named("TvQuadsDraw");
    ASSERT_EQ(batches.size(), 2u) << "the discs, then the figures' panel";
    const std::vector<TvQuad> quads = loggedQuads(batches[0]);
    ASSERT_EQ(quads.size(), 11u);
    std::vector<std::int32_t> drawn;
    for (std::int32_t i = 0; i < 10; i += 2)
        drawn.push_back(pile.firstBody + i);
    for (std::int32_t i = 1; i < 10; i += 2)
        drawn.push_back(pile.firstBody + i);
    drawn.push_back(pile.pointerBodies[0]);
    const std::vector<float> orange{1.0f, 0.5f, 0.0f, 1.0f}, blue{0.125f, 0.375f, 0.875f, 1.0f},
        grey{0.25f, 0.25f, 0.25f, 1.0f};
    for (std::size_t disc = 0; disc < drawn.size(); ++disc) {
        SCOPED_TRACE(disc);
        const double x = get(drawn[disc], ORV_X), y = get(drawn[disc], ORV_Y),
                     r = get(drawn[disc], ORV_RADIUS);
        const TvQuad& quad = quads[disc];
        EXPECT_EQ(quad.corners[0].x, static_cast<float>(x - r));
        EXPECT_EQ(quad.corners[0].y, static_cast<float>(y - r));
        EXPECT_EQ(quad.corners[2].x, static_cast<float>(x + r));
        EXPECT_EQ(quad.corners[2].y, static_cast<float>(y + r));
        EXPECT_EQ((std::vector<float>{quad.red, quad.green, quad.blue, quad.alpha}), disc < 5    ? orange
                                                                                     : disc < 10 ? blue
                                                                                                 : grey);
    }
}

// Placed at rest, a lone body's first step is gravity's alone: 100 * 9.81 / 1000 downward.
TEST_F(PileTest, ANewBodyStartsAtRest) {
    pileOptions("pile.exe --bodies 1");
    pileSetup(960, 540, targetFirstWord, targetSecondWord);
    const double x = get(pile.firstBody, ORV_X), y = get(pile.firstBody, ORV_Y);
    ASSERT_TRUE(y > 20.0 && y < 500.0) << "away from the walls: " << y;
    EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_PREVIOUS_X, static_cast<std::uint32_t>(pile.firstBody)), x);
    EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_PREVIOUS_Y, static_cast<std::uint32_t>(pile.firstBody)), y);

    frameWithPointerAt(x < 480.0 ? 900 : 60, y < 270.0 ? 500 : 40);  // the pointer far from it

    EXPECT_EQ(get(pile.firstBody, ORV_X), x);
    EXPECT_EQ(get(pile.firstBody, ORV_Y), (100.0 * 9.81) / 1000.0 + y);
}

TEST_F(PileTest, ThePointerPushesTheFallingBodiesOfBothGroupsAway) {
    setUp();
    // The pointer bodies rest at (470, 300) after a few frames there; one body of each group
    // is then put just beside the pointer, well inside the pointer body's radius of 40.
    for (int frame = 0; frame < 30; ++frame)
        frameWithPointerAt(470, 300);
    const double px = get(pile.pointerBodies[0], ORV_X), py = get(pile.pointerBodies[0], ORV_Y);
    ASSERT_EQ(get(pile.pointerBodies[1], ORV_X), px) << "the two pointer bodies stand as one";
    ASSERT_EQ(get(pile.pointerBodies[1], ORV_Y), py);
    for (std::int32_t i = 0; i < 2; ++i) {
        const auto index = static_cast<std::uint32_t>(pile.firstBody + i);
        orvPhysicsSet(ORV_BODY, ORV_X, index, px + 5.0);
        orvPhysicsSet(ORV_BODY, ORV_Y, index, py - 5.0);
    }

    frameWithPointerAt(470, 300);

    for (std::int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::int32_t body = pile.firstBody + i;
        const double dx = get(body, ORV_X) - px;
        const double dy = get(body, ORV_Y) - py;
        EXPECT_GT(std::hypot(dx, dy), 30.0) << "pushed away from where the pointer body stood";
    }
}

TEST_F(PileTest, AfterEveryStepEveryFallingBodyIsInsideTheWindow) {
    setUp();
    for (int frame = 0; frame < 20; ++frame) {
        frameWithPointerAt(480, 270);
        for (std::int32_t i = 0; i < pile.bodyCount; ++i) {
            const std::int32_t body = pile.firstBody + i;
            const double r = get(body, ORV_RADIUS);
            ASSERT_TRUE(get(body, ORV_X) >= r && get(body, ORV_X) <= 960.0 - r) << frame << ": " << i;
            ASSERT_TRUE(get(body, ORV_Y) >= r && get(body, ORV_Y) <= 540.0 - r) << frame << ": " << i;
        }
    }
}

struct WheelCase {
    const char* name;
    double radiusBefore;  // pixels
    bool up;              // else down
    double radiusAfter;   // pixels
};

// Test listings print a case by its name, never its padding bytes.
void PrintTo(const WheelCase& c, std::ostream* out) {
    *out << c.name;
}

class PileWheelTest : public PileTest, public ::testing::WithParamInterface<WheelCase> {};

INSTANTIATE_TEST_SUITE_P(Steps, PileWheelTest,
                         ::testing::Values(WheelCase{"up", 40.0, true, 44.0},
                                           WheelCase{"down", 40.0, false, 36.0},
                                           WheelCase{"up_to_the_largest", 116.0, true, 120.0},
                                           WheelCase{"not_beyond_the_largest", 120.0, true, 120.0},
                                           WheelCase{"down_to_the_smallest", 12.0, false, 8.0},
                                           WheelCase{"not_below_the_smallest", 8.0, false, 8.0}),
                         [](const ::testing::TestParamInfo<WheelCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(PileWheelTest, ChangesThePointerBodysRadius) {
    setUp();
    pile.pointerRadius = GetParam().radiusBefore;
    (GetParam().up ? inputState().wheelUp : inputState().wheelDown) = 1;

    frameWithPointerAt(300, 200);

    EXPECT_EQ(pile.pointerRadius, GetParam().radiusAfter);
    EXPECT_EQ(get(pile.pointerBodies[0], ORV_RADIUS), GetParam().radiusAfter);
    EXPECT_EQ(get(pile.pointerBodies[1], ORV_RADIUS), GetParam().radiusAfter);
}

TEST_F(PileTest, TheLeftButtonDropsAHundredMore) {
    setUp();
    inputState().buttonPressed[leftButton] = 1;
    frameWithPointerAt(300, 200);
    EXPECT_EQ(pile.bodyCount, 110);
    frameWithPointerAt(300, 200);
    EXPECT_EQ(pile.bodyCount, 110) << "one press, one drop";
}

TEST_F(PileTest, DroppedBodiesLieInTheirRectangleAndAlternateGroups) {
    setUp();
    dropBodies(100, 270.0, 170.0, 60.0, 60.0);

    EXPECT_EQ(pile.bodyCount, 110);
    for (std::int32_t i = 10; i < 110; ++i) {
        SCOPED_TRACE(i);
        const std::int32_t body = pile.firstBody + i;
        EXPECT_TRUE(get(body, ORV_X) >= 270.0 && get(body, ORV_X) <= 330.0) << get(body, ORV_X);
        EXPECT_TRUE(get(body, ORV_Y) >= 170.0 && get(body, ORV_Y) <= 230.0) << get(body, ORV_Y);
        EXPECT_EQ(get(body, ORV_GROUP), i % 2);
    }
}

TEST_F(PileTest, EscapeEndsTheLoop) {
    setUp();
    frameWithPointerAt(300, 200);
    EXPECT_TRUE(frameLoop().running);
    inputState().keyPressed[VK_ESCAPE] = 1;
    frameWithPointerAt(300, 200);
    EXPECT_FALSE(frameLoop().running);
}

TEST_F(PileTest, WritesItsFiguresOnScreenRenewedOnceASecond) {
    setUp();
    frameLoop().frameTime = 0.5f;
    std::vector<std::string> shown;
    ::testing::internal::CaptureStdout();
    for (int frame = 0; frame < 5; ++frame) {
        recordingRenderer().reset();
        frameWithPointerAt(300, 200);
        const std::vector<std::string> text = recordingRenderer().named("TvTextDraw");
        ASSERT_EQ(text.size(), 1u) << frame;
        shown.push_back(text[0]);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "a GUI program has no console";
    // The virtual clock stands still during a step: 0 ms. Renewed after frames 2 and 4.
    const std::string first = "TvTextDraw(8.0, 6.0, 18.0, \"bodies 10\")";
    const std::string figures = "TvTextDraw(8.0, 6.0, 18.0, \"bodies 10, step 0.00 ms, frame 2.0 fps\")";
    EXPECT_EQ(shown, (std::vector<std::string>{first, figures, figures, figures, figures}));
}

TEST_F(PileTest, TheFiguresStandOnAWhitePanelDrawnWithoutAPicture) {
    setUp();
    recordingRenderer().reset();
    frameWithPointerAt(300, 200);

    const std::vector<std::string>& calls = recordingRenderer().calls;
    std::size_t off = 0;
    while (off < calls.size() && calls[off] != "TvSetState(100, 0)")
        ++off;
    ASSERT_LT(off + 5, calls.size());
    // 16 pixels wider than the text and 12 higher than its glyphs.
    const double width = TvTextWidth(figuresHeight, "bodies 10") + 16.0;
    EXPECT_EQ(calls[off + 1], "TvSetState(237, 1.0, 1.0, 1.0, 0.875)");
    const std::vector<TvQuad> panel = loggedQuads(calls[off + 2]);
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0].corners[2].x, static_cast<float>(width));
    EXPECT_EQ(panel[0].corners[2].y, 30.0f);
    EXPECT_EQ(calls[off + 3], "TvSetState(100, 1)");
    EXPECT_EQ(calls[off + 4], "TvSetState(237, 0.0, 0.0, 0.0, 1.0)");
    EXPECT_EQ(calls[off + 5], "TvTextDraw(8.0, 6.0, 18.0, \"bodies 10\")");
}

}  // namespace
