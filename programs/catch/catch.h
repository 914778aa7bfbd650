// catch: a paddle that follows the pointer along the bottom of the window catches balls that
// fall from the top under gravity. A caught ball scores and starts again from the top; a
// ball that the paddle misses falls out of the window and starts again too, unless more than
// the first balls are falling: then it is parked outside the window until a click drops it
// again. A left click drops more balls above the pointer. The score and the frame rate are written at the top;
// Escape ends it.
#ifndef PROGRAMS_CATCH_CATCH_H
#define PROGRAMS_CATCH_CATCH_H

#include <cstdint>
#include <vector>

#include <TarvoCore.h>

#include "framework/platform.h"
#include "framework/random_sequence.h"

constexpr double ballRadius = 12.0;        // pixels
constexpr double ballWeight = 150.0;       // gravity moves a ball 1.47 px down each step
constexpr std::int32_t firstBalls = 3;     // balls falling at the start
constexpr std::int32_t ballsPerClick = 3;  // balls that a left click drops
// The physics library never removes a body, so the game keeps the balls it made and reuses
// them: a missed ball beyond the first ones is parked, and a click drops parked balls before it
// makes new ones, and none once the world holds this many balls.
constexpr std::int32_t mostBalls = 30;
constexpr double paddleWidth = 100.0;  // pixels
constexpr double paddleHeight = 14.0;  // pixels
constexpr double paddleGap = 24.0;     // pixels from the paddle's bottom to the window's
constexpr double textHeight = 20.0;    // pixels: the score's and the frame rate's glyphs

struct Ball {
    std::int32_t body = -1;  // physics body index
    bool missed = false;     // 0 or 1: reached the paddle's top beside it; it falls out now
    bool parked = false;     // 0 or 1: out of play, weightless outside the window
};

struct CatchGame {
    std::vector<Ball> balls;       // every ball, in the order they were dropped
    std::int32_t score = 0;        // balls caught
    std::int32_t missedBalls = 0;  // balls that fell out of the window
    double paddleLeft = 0.0;       // pixels: the paddle's left edge, under the pointer
    RandomSequence random;         // the game's own random numbers, from the template's seed:
                                   // where balls start again
    TextureHandle ballPicture;     // ball.tvt, which the build makes from ball.png
};

extern CatchGame game;

// Once, after the window exists: the random numbers from the template's seed, the physics
// world with gravity and the first balls, and the rendering states (the template's, on a pale blue background).
void catchSetup(std::int32_t width, std::int32_t height, std::uint32_t targetFirstWord,
                std::uint32_t targetSecondWord);

// The main task: loads the ball's picture, runs the frames until Escape, releases the picture.
void catchMain();

// One frame: Escape; the paddle under the pointer; a click drops balls; one physics step;
// balls caught or missed; the balls, the paddle, the score and the frame rate drawn.
void catchFrame(HWND window);

// Drops `count` balls side by side at the top of the window, centred on x (pixels), each
// placed at rest so that it falls under gravity alone: parked balls first, then new ones while
// the world holds fewer than mostBalls.
void dropBalls(std::int32_t count, double x);

// The paddle's top edge in a window `height` pixels high.
double paddleTop(double height);

#endif
