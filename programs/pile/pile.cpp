#include "pile.h"

#include <string>
#include <vector>

#include <OrvDynamics.h>

#include "box.h"
#include "framework/app_window.h"
#include "framework/body_at_rest.h"
#include "framework/clock.h"
#include "framework/frame_loop.h"
#include "framework/frames_with_picture.h"
#include "framework/input_state.h"
#include "framework/physics_setup.h"
#include "framework/pointer.h"
#include "framework/rendering_setup.h"
#include "framework/replay.h"
#include "framework/shapes.h"
#include "framework/start_up_failure.h"
#include "pile_options.h"

Pile pile;

namespace {

constexpr double weight = 100.0;  // every falling body's weight: gravity moves it 0.98 px a step
constexpr ShapeColour groupColours[2] = {{1.0f, 0.5f, 0.0f, 1.0f},
                                         {0.125f, 0.375f, 0.875f, 1.0f}};  // orange, blue
constexpr ShapeColour pointerColour = {0.25f, 0.25f, 0.25f, 1.0f};         // dark grey

void setPointerBodies(double x, double y) {
    for (std::int32_t body : pile.pointerBodies) {
        const auto index = static_cast<std::uint32_t>(body);
        orvPhysicsSet(ORV_BODY, ORV_X, index, x);
        orvPhysicsSet(ORV_BODY, ORV_Y, index, y);
        orvPhysicsSet(ORV_BODY, ORV_RADIUS, index, pile.pointerRadius);
    }
}

// One body as a disc of the disc picture in its colour, added to the frame's list.
void addBody(std::vector<TvQuad>& quads, std::uint32_t index, const ShapeColour& colour) {
    addDiscPicture(quads, orvPhysicsGet(ORV_BODY, ORV_X, index), orvPhysicsGet(ORV_BODY, ORV_Y, index),
                   orvPhysicsGet(ORV_BODY, ORV_RADIUS, index), colour);
}

// The figures at the top left, black on a white panel so that they read over the bodies.
void drawFigures() {
    const std::string text =
        pile.shownFigures.empty() ? "bodies " + std::to_string(pile.bodyCount) : pile.shownFigures;
    const double width = TvTextWidth(figuresHeight, text.c_str());
    TvSetState(TV_TEXTURING, 0);
    TvSetState(TV_DRAW_COLOUR, 1.0, 1.0, 1.0, 0.875);
    drawRectangle(0.0, 0.0, width + 16.0, figuresHeight + 12.0);
    TvSetState(TV_TEXTURING, 1);
    TvSetState(TV_DRAW_COLOUR, 0.0, 0.0, 0.0, 1.0);
    TvTextDraw(8.0, 6.0, figuresHeight, text.c_str());
}

// Every body in one batch of quads (each in its colour, the drawing colour white): the
// falling bodies group by group, then the pointer body on top. The list is kept between
// frames so that drawing allocates nothing once it has grown.
void drawBodies() {
    static std::vector<TvQuad> quads;
    quads.clear();
    for (std::int32_t group = 0; group < 2; ++group) {
        for (std::int32_t i = group; i < pile.bodyCount; i += 2) {
            addBody(quads, static_cast<std::uint32_t>(pile.firstBody + i), groupColours[group]);
        }
    }
    addBody(quads, static_cast<std::uint32_t>(pile.pointerBodies[0]), pointerColour);
    TvSetState(TV_DRAW_COLOUR, 1.0, 1.0, 1.0, 1.0);
    TvTextureActivate(pile.disc);
    TvQuadsDraw(quads.data(), static_cast<int>(quads.size()));
}

}  // namespace

void dropBodies(std::int32_t count, double left, double top, double width, double height) {
    for (std::int32_t i = 0; i < count; ++i) {
        const double radius = 4.0 + pile.random.below(9);
        const double bodyX = left + pile.random.below(1001) * width / 1000.0;
        const double bodyY = top + pile.random.below(1001) * height / 1000.0;
        const std::int32_t body = createBodyAtRest(bodyX, bodyY, radius, weight, pile.bodyCount % 2);
        if (body < 0) return;  // no memory for more: the pile stays as it is
        if (pile.bodyCount == 0) pile.firstBody = body;
        pile.bodyCount += 1;
    }
}

void pileOptions(const char* commandLine) {
    std::string error;
    if (!readPileOptions(commandLine, pile.options, error))
        reportStartUpFailure(("pile: " + error).c_str(), 2);
}

void pileSetup(std::int32_t width, std::int32_t height, std::uint32_t targetFirstWord,
               std::uint32_t targetSecondWord) {
    pile.random.state = programSeed();
    setUpPhysics();
    // Weightless: they go where the pointer is, whatever gravity does.
    pile.pointerBodies[0] = createBodyAtRest(width / 2.0, height / 2.0, pile.pointerRadius, 0.0, 0.0);
    pile.pointerBodies[1] = createBodyAtRest(width / 2.0, height / 2.0, pile.pointerRadius, 0.0, 1.0);
    // Spread over the whole window; the first steps push the overlapping ones apart.
    dropBodies(pile.options.bodies, 0.0, 0.0, width, height);

    setUpRendering(width, height, targetFirstWord, targetSecondWord);
}

void pileMain() {
    runFramesWithPicture(pile.disc, "disc.tvt", pileFrame);
}

void pileFrame(HWND) {
    const InputState& input = inputState();
    if (input.keyPressed[VK_ESCAPE] != 0) frameLoop().running = false;
    if (input.wheelUp != 0 && pile.pointerRadius + pointerRadiusStep <= largestPointerRadius) {
        pile.pointerRadius += pointerRadiusStep;
    }
    if (input.wheelDown != 0 && pile.pointerRadius - pointerRadiusStep >= smallestPointerRadius) {
        pile.pointerRadius -= pointerRadiusStep;
    }
    const POINT pointer = pointerInWindow();
    const double x = pointer.x;
    const double y = pointer.y;
    if (input.buttonPressed[leftButton] != 0) dropBodies(bodiesDropped, x - 30.0, y - 30.0, 60.0, 60.0);
    setPointerBodies(x, y);

    const ClockReading stepStart = readClock();
    orvPhysicsUpdate();
    const float stepSeconds = elapsedSeconds(stepStart.counts, readClock().counts);
    keepInsideBox(pile.firstBody, pile.bodyCount, appWindow.width, appWindow.height);

    const std::string line = pile.figures.add(frameLoop().frameTime, stepSeconds, pile.bodyCount);
    if (!line.empty()) pile.shownFigures = line;

    TvCameraOrtho(0.0, 0.0, appWindow.width, appWindow.height, 0.0);
    drawBodies();
    drawFigures();
    TvRenderScene(TV_CLEAR_COLOUR_AND_DEPTH);
}
