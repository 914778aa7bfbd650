#include "catch.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <OrvDynamics.h>

#include "framework/app_window.h"
#include "framework/body_at_rest.h"
#include "framework/frame_loop.h"
#include "framework/frames_with_picture.h"
#include "framework/input_state.h"
#include "framework/physics_setup.h"
#include "framework/pointer.h"
#include "framework/rendering_setup.h"
#include "framework/replay.h"
#include "framework/shapes.h"

CatchGame game;

namespace {

// x kept where a whole ball fits across the window.
double insideWindow(double x) {
    return std::clamp(x, ballRadius, appWindow.width - ballRadius);
}

// A ball starts (again) at the top, at a random place across the window, at rest.
void startAgain(Ball& ball) {
    const double x = ballRadius + game.random.below(1001) * (appWindow.width - 2.0 * ballRadius) / 1000.0;
    placeAtRest(ball.body, x, ballRadius);
    ball.missed = false;
}

std::int32_t ballsInPlay() {
    return static_cast<std::int32_t>(
        std::count_if(game.balls.begin(), game.balls.end(), [](const Ball& ball) { return !ball.parked; }));
}

// Out of play: weightless (gravity leaves it where it is) in a place of its own above the
// window's left, so that parked balls touch nothing.
void park(Ball& ball, std::size_t slot) {
    orvPhysicsSet(ORV_BODY, ORV_WEIGHT, static_cast<std::uint32_t>(ball.body), 0.0);
    placeAtRest(ball.body, -3.0 * ballRadius * static_cast<double>(slot + 1), -10.0 * ballRadius);
    ball.parked = true;
    ball.missed = false;
}

// After the step: a ball that reaches the paddle's top over the paddle is caught; one that
// reaches it beside the paddle is missed and falls on until it has left the window.
void catchOrMiss() {
    const double top = paddleTop(appWindow.height);
    for (std::size_t slot = 0; slot < game.balls.size(); ++slot) {
        Ball& ball = game.balls[slot];
        if (ball.parked) continue;
        const auto index = static_cast<std::uint32_t>(ball.body);
        const double x = orvPhysicsGet(ORV_BODY, ORV_X, index);
        const double y = orvPhysicsGet(ORV_BODY, ORV_Y, index);
        if (!ball.missed && y + ballRadius >= top) {
            const bool overPaddle =
                x >= game.paddleLeft - ballRadius / 2 && x <= game.paddleLeft + paddleWidth + ballRadius / 2;
            if (overPaddle) {
                game.score += 1;
                startAgain(ball);
                continue;
            }
            ball.missed = true;
        }
        if (y - ballRadius > appWindow.height) {
            game.missedBalls += 1;
            if (ballsInPlay() > firstBalls) {
                park(ball, slot);
            } else {
                startAgain(ball);
            }
        }
    }
}

void drawBalls() {
    // With a picture: texturing on, the picture as it is (a white draw colour), one batch of
    // quads for every ball, kept between frames so that drawing allocates nothing once grown.
    static std::vector<TvQuad> quads;
    quads.clear();
    for (const Ball& ball : game.balls) {
        if (ball.parked) continue;
        const auto index = static_cast<std::uint32_t>(ball.body);
        addDiscPicture(quads, orvPhysicsGet(ORV_BODY, ORV_X, index), orvPhysicsGet(ORV_BODY, ORV_Y, index),
                       ballRadius);
    }
    TvSetState(TV_DRAW_COLOUR, 1.0, 1.0, 1.0, 1.0);
    TvTextureActivate(game.ballPicture);
    TvQuadsDraw(quads.data(), static_cast<int>(quads.size()));
}

void drawPaddle() {
    // Without a picture: texturing off, the shape filled with the draw colour.
    TvSetState(TV_TEXTURING, 0);
    TvSetState(TV_DRAW_COLOUR, 0.125, 0.25, 0.5, 1.0);  // dark blue
    drawRectangle(game.paddleLeft, paddleTop(appWindow.height), paddleWidth, paddleHeight);
    TvSetState(TV_TEXTURING, 1);
}

// The score at the top left, the frame rate at the top right, in the draw colour.
void drawText() {
    TvSetState(TV_DRAW_COLOUR, 0.0, 0.0, 0.0, 1.0);
    char line[64];
    std::snprintf(line, sizeof line, "score %d  missed %d", static_cast<int>(game.score),
                  static_cast<int>(game.missedBalls));
    TvTextDraw(10.0, 8.0, textHeight, line);
    std::snprintf(line, sizeof line, "%.0f fps", static_cast<double>(frameLoop().fps));
    TvTextDraw(appWindow.width - 10.0 - TvTextWidth(textHeight, line), 8.0, textHeight, line);
}

}  // namespace

double paddleTop(double height) {
    return height - paddleGap - paddleHeight;
}

void dropBalls(std::int32_t count, double x) {
    for (std::int32_t i = 0; i < count; ++i) {
        // Side by side, 2.5 radii apart, so that they do not start inside each other.
        const double offset = (i - (count - 1) / 2.0) * 2.5 * ballRadius;
        const double ballX = insideWindow(x + offset);
        const auto parked =
            std::find_if(game.balls.begin(), game.balls.end(), [](const Ball& ball) { return ball.parked; });
        if (parked != game.balls.end()) {
            orvPhysicsSet(ORV_BODY, ORV_WEIGHT, static_cast<std::uint32_t>(parked->body), ballWeight);
            placeAtRest(parked->body, ballX, ballRadius);
            parked->parked = false;
            continue;
        }
        if (static_cast<std::int32_t>(game.balls.size()) >= mostBalls) return;
        const std::int32_t body = createBodyAtRest(ballX, ballRadius, ballRadius, ballWeight);
        if (body < 0) return;  // no memory for more: the game goes on with those it has
        Ball ball;
        ball.body = body;
        game.balls.push_back(ball);
    }
}

void catchSetup(std::int32_t width, std::int32_t height, std::uint32_t targetFirstWord,
                std::uint32_t targetSecondWord) {
    game.random.state = programSeed();
    setUpPhysics();
    game.paddleLeft = (width - paddleWidth) / 2.0;
    dropBalls(firstBalls, width / 2.0);

    setUpRendering(width, height, targetFirstWord, targetSecondWord);
    TvSetState(TV_CLEAR_COLOUR, 0.875, 0.9375, 1.0, 1.0);  // pale blue
}

void catchMain() {
    runFramesWithPicture(game.ballPicture, "ball.tvt", catchFrame);
}

void catchFrame(HWND) {
    const InputState& input = inputState();
    if (input.keyPressed[VK_ESCAPE] != 0) frameLoop().running = false;
    const POINT pointer = pointerInWindow();
    game.paddleLeft = std::clamp(pointer.x - paddleWidth / 2.0, 0.0, appWindow.width - paddleWidth);
    if (input.buttonPressed[leftButton] != 0) dropBalls(ballsPerClick, pointer.x);

    orvPhysicsUpdate();
    catchOrMiss();

    // World units are the window's pixels, origin at its top left, y downward.
    TvCameraOrtho(0.0, 0.0, appWindow.width, appWindow.height, 0.0);
    drawBalls();
    drawPaddle();
    drawText();
    TvRenderScene(TV_CLEAR_COLOUR_AND_DEPTH);
}
