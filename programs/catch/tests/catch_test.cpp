// The game's set-up and frames against the real physics library, the framework's records, the
// Win32 stand-in and the recording renderer. Every test starts from the shared reset, so the
// physics world holds only the game's own balls.
#include "catch.h"

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "framework/app_window.h"
#include "framework/body_at_rest.h"
#include "framework/frame_loop.h"
#include "framework/input_state.h"
#include "platform/simulation.h"
#include "tests/support/program_records.h"
#include "tests/support/recording_renderer.h"

namespace {

constexpr std::uint32_t targetFirstWord = 0x100;  // a render target: empty 0, kind 1, id 7
constexpr std::uint32_t targetSecondWord = 7;
constexpr double firstFall = (ballWeight * 9.81) / 1000.0;  // px: gravity's move in a step from rest
constexpr double top = 480.0 - paddleGap - paddleHeight;    // px: the paddle's top, 442

double get(std::int32_t body, std::int32_t property) {
    return orvPhysicsGet(ORV_BODY, property, static_cast<std::uint32_t>(body));
}

// The game in its 640 by 480 window, centred on the 1920 by 1080 screen at (640, 300).
class CatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramRecords();
        game = CatchGame{};
        appWindow.left = 640;
        appWindow.top = 300;
        appWindow.width = 640;
        appWindow.height = 480;
        catchSetup(640, 480, targetFirstWord, targetSecondWord);
    }

    // A frame with the pointer at (x, y) of the window; the input edges cleared after it.
    void frameWithPointerAt(int x, int y) {
        inputState().cursor = POINT{640 + x, 300 + y};
        catchFrame(nullptr);
        inputState().clearEdges();
    }
};

TEST_F(CatchTest, SetupDropsThreeBallsSideBySideAtTheTopAtRest) {
    ASSERT_EQ(game.balls.size(), 3u);
    const double xs[3] = {290.0, 320.0, 350.0};  // 2.5 radii apart about the middle
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::int32_t body = game.balls[i].body;
        EXPECT_EQ(get(body, ORV_X), xs[i]);
        EXPECT_EQ(get(body, ORV_Y), ballRadius);
        EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_PREVIOUS_X, static_cast<std::uint32_t>(body)), xs[i])
            << "at rest: no displacement to take up";
        EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_PREVIOUS_Y, static_cast<std::uint32_t>(body)), ballRadius);
        EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_VELOCITY_X, static_cast<std::uint32_t>(body)), 0.0);
        EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_VELOCITY_Y, static_cast<std::uint32_t>(body)), 0.0);
        EXPECT_EQ(get(body, ORV_RADIUS), ballRadius);
        EXPECT_EQ(get(body, ORV_WEIGHT), ballWeight);
    }
    EXPECT_EQ(game.paddleLeft, 270.0);
    EXPECT_EQ(recordingRenderer().calls,
              (std::vector<std::string>{
                  "TvRenderTargetActivate({empty=0, kind=1, spare=0, id=7})", "TvRenderVsync(0)",
                  "TvSetState(78, 640)", "TvSetState(79, 480)", "TvRenderViewport()", "TvSetState(81, -1.0)",
                  "TvSetState(82, 1.0)", "TvSetState(100, 1)", "TvSetState(236, 1.0, 1.0, 1.0, 1.0)",
                  "TvSetState(237, 1.0, 1.0, 1.0, 1.0)", "TvSetState(146, 1)", "TvSetState(147, 156, 157)",
                  "TvSetState(92, 35)", "TvSetState(236, 0.875, 0.9375, 1.0, 1.0)"}));
}

// Placed at rest, a ball's first step is gravity's alone, and it never moves sideways.
TEST_F(CatchTest, BallsFallStraightDownUnderGravity) {
    frameWithPointerAt(100, 200);
    for (const Ball& ball : game.balls) {
        EXPECT_EQ(get(ball.body, ORV_Y), firstFall + ballRadius);
    }
    double before = get(game.balls[0].body, ORV_Y);
    for (int frame = 2; frame <= 40; ++frame) {
        frameWithPointerAt(100, 200);
        const double y = get(game.balls[0].body, ORV_Y);
        ASSERT_GT(y, before) << frame;
        before = y;
        const double xs[3] = {290.0, 320.0, 350.0};
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(get(game.balls[i].body, ORV_X), xs[i]) << frame;
    }
}

struct PaddleCase {
    const char* name;
    int pointerX;       // window pixels
    double paddleLeft;  // pixels, by hand: the pointer less half the paddle, inside the window
};

void PrintTo(const PaddleCase& c, std::ostream* out) {
    *out << c.name;
}

class CatchPaddleTest : public CatchTest, public ::testing::WithParamInterface<PaddleCase> {};

INSTANTIATE_TEST_SUITE_P(Pointers, CatchPaddleTest,
                         ::testing::Values(PaddleCase{"middle", 320, 270.0}, PaddleCase{"left", 120, 70.0},
                                           PaddleCase{"at_the_left_edge", 50, 0.0},
                                           PaddleCase{"left_of_the_window", -300, 0.0},
                                           PaddleCase{"at_the_right_edge", 590, 540.0},
                                           PaddleCase{"right_of_the_window", 2000, 540.0}),
                         [](const ::testing::TestParamInfo<PaddleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(CatchPaddleTest, FollowsThePointerInsideTheWindowAndIsDrawnWithoutAPicture) {
    recordingRenderer().reset();
    frameWithPointerAt(GetParam().pointerX, 100);

    EXPECT_EQ(game.paddleLeft, GetParam().paddleLeft);
    const std::vector<std::string>& calls = recordingRenderer().calls;
    std::size_t off = 0;
    while (off < calls.size() && calls[off] != "TvSetState(100, 0)")
        ++off;
    ASSERT_LT(off + 3, calls.size()) << "texturing turned off for the paddle";
    const std::string left = formatFloat(static_cast<float>(GetParam().paddleLeft));
    const std::string right = formatFloat(static_cast<float>(GetParam().paddleLeft + paddleWidth));
    EXPECT_EQ(std::vector<std::string>(calls.begin() + off, calls.begin() + off + 4),
              (std::vector<std::string>{"TvSetState(100, 0)", "TvSetState(237, 0.125, 0.25, 0.5, 1.0)",
                                        "TvQuadsDraw(1, " + left + ", 442.0, 0.0, 0.0, " + right +
                                            ", 442.0, 1.0, 0.0, " + right + ", 456.0, 1.0, 1.0, " + left +
                                            ", 456.0, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0)",
                                        "TvSetState(100, 1)"}));
}

TEST_F(CatchTest, ABallReachingThePaddleOverItIsCaughtAndStartsAgainAtTheTopAtRest) {
    const std::int32_t body = game.balls[1].body;
    // Just above the paddle's top under the pointer at 320: the next step's fall reaches it.
    placeAtRest(body, 320.0, top - ballRadius - firstFall / 2);

    frameWithPointerAt(320, 100);

    EXPECT_EQ(game.score, 1);
    EXPECT_EQ(game.missedBalls, 0);
    EXPECT_EQ(get(body, ORV_Y), ballRadius);
    EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_PREVIOUS_Y, static_cast<std::uint32_t>(body)), ballRadius);
    EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_VELOCITY_Y, static_cast<std::uint32_t>(body)), 0.0);
    const double x = get(body, ORV_X);
    EXPECT_TRUE(x >= ballRadius && x <= 640.0 - ballRadius) << x;
    frameWithPointerAt(320, 100);
    EXPECT_EQ(get(body, ORV_Y), firstFall + ballRadius) << "it starts again from rest";
}

TEST_F(CatchTest, ABallBesideThePaddleIsMissedAndStartsAgainOnceOutOfTheWindow) {
    const std::int32_t body = game.balls[0].body;
    placeAtRest(body, 40.0, top - ballRadius - firstFall / 2);

    int frames = 0;
    while (game.missedBalls == 0 && frames < 200) {
        frameWithPointerAt(500, 100);  // the paddle from 450 to 550
        ++frames;
        if (game.missedBalls == 0) {
            ASSERT_TRUE(game.balls[0].missed) << "marked missed once it reached the paddle's top";
        }
    }

    EXPECT_EQ(game.missedBalls, 1);
    EXPECT_EQ(game.score, 0);
    EXPECT_GT(frames, 5) << "it fell on past the paddle first";
    EXPECT_FALSE(game.balls[0].missed);
    EXPECT_EQ(get(body, ORV_Y), ballRadius);
}

TEST_F(CatchTest, ALeftClickDropsThreeMoreAboveThePointer) {
    inputState().buttonPressed[leftButton] = 1;
    frameWithPointerAt(100, 300);
    frameWithPointerAt(100, 300);

    ASSERT_EQ(game.balls.size(), 6u) << "one click, one drop";
    const double xs[3] = {70.0, 100.0, 130.0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const std::int32_t body = game.balls[3 + i].body;
        EXPECT_EQ(get(body, ORV_X), xs[i]);
        EXPECT_GT(get(body, ORV_Y), ballRadius + firstFall) << "falling from the top";
    }
}

TEST_F(CatchTest, ADropAtTheEdgeStaysInsideTheWindow) {
    dropBalls(3, 0.0);
    EXPECT_EQ(get(game.balls[3].body, ORV_X), ballRadius);
    EXPECT_EQ(get(game.balls[4].body, ORV_X), ballRadius);
    EXPECT_EQ(get(game.balls[5].body, ORV_X), 30.0);
}

TEST_F(CatchTest, EveryBallIsDrawnFromThePictureInOneBatch) {
    recordingRenderer().reset();
    frameWithPointerAt(320, 100);

    const std::vector<std::string>& calls = recordingRenderer().calls;
    EXPECT_EQ(calls.front(), "TvCameraOrtho(0.0, 0.0, 640.0, 480.0, 0.0)");
    EXPECT_EQ(calls.back(), "TvRenderScene(35)");
    EXPECT_EQ(recordingRenderer().named("TvTextureActivate"),
              (std::vector<std::string>{"TvTextureActivate({empty=1, kind=0, spare=0, id=0})"}))
        << "the picture's handle (not loaded in this test)";
    EXPECT_TRUE(recordingRenderer().named("TvPrimitiveBegin").empty());
    const std::vector<std::string> batches = recordingRenderer().named("TvQuadsDraw");
    ASSERT_EQ(batches.size(), 2u) << "the balls, then the paddle";
    const std::vector<TvQuad> balls = loggedQuads(batches[0]);
    ASSERT_EQ(balls.size(), 3u);
    EXPECT_EQ(balls[0].corners[0].x, static_cast<float>(290.0 - ballRadius));
    EXPECT_EQ(balls[0].corners[0].y, static_cast<float>((ballRadius + firstFall) - ballRadius));
}

TEST_F(CatchTest, TheScoreAndTheFrameRateAreWrittenAtTheTopInBlack) {
    game.score = 7;
    game.missedBalls = 2;
    frameLoop().fps = 59.6f;
    recordingRenderer().reset();
    frameWithPointerAt(320, 100);

    const std::vector<std::string> text = recordingRenderer().named("TvTextDraw");
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[0], "TvTextDraw(10.0, 8.0, 20.0, \"score 7  missed 2\")");
    // Right-aligned 10 pixels from the right edge, by the width the library measures.
    const double width = TvTextWidth(textHeight, "60 fps");
    EXPECT_GT(width, 20.0);
    EXPECT_EQ(text[1], "TvTextDraw(" + formatDouble(640.0 - 10.0 - width) + ", 8.0, 20.0, \"60 fps\")");
    const std::vector<std::string> colours = recordingRenderer().named("TvSetState");
    EXPECT_EQ(colours.back(), "TvSetState(237, 0.0, 0.0, 0.0, 1.0)");
}

TEST_F(CatchTest, EscapeEndsTheLoop) {
    frameWithPointerAt(300, 200);
    EXPECT_TRUE(frameLoop().running);
    inputState().keyPressed[VK_ESCAPE] = 1;
    frameWithPointerAt(300, 200);
    EXPECT_FALSE(frameLoop().running);
}

}  // namespace

namespace {

// The library keeps every body it made, so the game reuses its balls: a missed ball beyond
// the first three is parked out of play, and the next drop takes it before making a new one.
TEST_F(CatchTest, AMissedBallBeyondTheFirstIsParkedAndDroppedAgainBeforeANewOne) {
    dropBalls(3, 320.0);
    ASSERT_EQ(game.balls.size(), 6u);
    const std::int32_t body = game.balls[4].body;
    placeAtRest(body, 40.0, 480.0 + 2 * ballRadius);  // below the window, beside the paddle

    frameWithPointerAt(500, 100);

    EXPECT_EQ(game.missedBalls, 1);
    EXPECT_TRUE(game.balls[4].parked);
    EXPECT_EQ(get(body, ORV_WEIGHT), 0.0) << "gravity leaves a parked ball where it is";
    EXPECT_LT(get(body, ORV_X), 0.0) << "outside the window";
    EXPECT_LT(get(body, ORV_Y), 0.0);

    dropBalls(3, 100.0);
    EXPECT_EQ(game.balls.size(), 8u) << "one parked ball and two new ones";
    EXPECT_FALSE(game.balls[4].parked);
    EXPECT_EQ(get(body, ORV_X), 70.0) << "the first of the drop";
    EXPECT_EQ(get(body, ORV_Y), ballRadius);
    EXPECT_EQ(get(body, ORV_WEIGHT), ballWeight);
}

TEST_F(CatchTest, TheFirstThreeBallsAreNeverParked) {
    const std::int32_t body = game.balls[0].body;
    placeAtRest(body, 40.0, 480.0 + 2 * ballRadius);

    frameWithPointerAt(500, 100);

    EXPECT_EQ(game.missedBalls, 1);
    EXPECT_FALSE(game.balls[0].parked);
    EXPECT_EQ(get(body, ORV_Y), ballRadius) << "it starts again at the top";
}

TEST_F(CatchTest, ClicksMakeNoMoreThanThirtyBalls) {
    for (int click = 0; click < 20; ++click)
        dropBalls(ballsPerClick, 320.0);
    EXPECT_EQ(game.balls.size(), 30u);
    EXPECT_TRUE(std::isnan(get(30, ORV_X))) << "the world holds bodies 0 to 29 only";
}

}  // namespace
