#include "demo.h"

#include <OrvDynamics.h>

#include "framework/app_window.h"
#include "framework/frame_loop.h"
#include "framework/frames_with_picture.h"
#include "framework/input_state.h"
#include "framework/physics_setup.h"
#include "framework/pointer.h"
#include "framework/rendering_setup.h"
#include "sprite.h"

std::int32_t cursorBody = -1;
std::int32_t hangingBody = -1;
TextureHandle demoTexture;
Sprite demoSprite;
SpriteTransform demoTransform;

namespace {

constexpr int escapeKey = 27;  // virtual-key code

// Creates one body and sets its place, size and weight; returns its index. Not placed at rest
// (framework/body_at_rest.h): the demo's first step takes up each body's offset from the origin.
std::int32_t createBody(double x, double y, double radius, double weight) {
    const std::int32_t body = orvPhysicsCreate(ORV_BODY);
    const auto index = static_cast<std::uint32_t>(body);
    orvPhysicsSet(ORV_BODY, ORV_X, index, x);
    orvPhysicsSet(ORV_BODY, ORV_Y, index, y);
    orvPhysicsSet(ORV_BODY, ORV_RADIUS, index, radius);
    orvPhysicsSet(ORV_BODY, ORV_WEIGHT, index, weight);
    return body;
}

// Once the texture is loaded: its filters, and the sprite of its size at the transform.
void prepareSprite() {
    TvTextureParameter(TV_TEXTURE_MIN_FILTER, TV_FILTER_LINEAR);
    TvTextureParameter(TV_TEXTURE_MAG_FILTER, TV_FILTER_LINEAR);
    demoSprite.texture = demoTexture;
    demoSprite.width = *TvTextureGet(demoTexture, TV_TEXTURE_WIDTH);
    demoSprite.height = *TvTextureGet(demoTexture, TV_TEXTURE_HEIGHT);
    demoTransform.sprite = &demoSprite;
}

}  // namespace

void demoSetup(std::int32_t width, std::int32_t height, std::uint32_t targetFirstWord,
               std::uint32_t targetSecondWord) {
    setUpPhysics();

    cursorBody = createBody(50.0, 20.0, 10.0, 50.0);
    hangingBody = createBody(50.0, 40.0, 10.0, 200.0);

    // The link's first, second and length are set before its mode makes it active.
    const auto link = static_cast<std::uint32_t>(orvPhysicsCreate(ORV_LINK));
    orvPhysicsSet(ORV_LINK, ORV_LINK_FIRST, link, cursorBody);
    orvPhysicsSet(ORV_LINK, ORV_LINK_SECOND, link, hangingBody);
    orvPhysicsSet(ORV_LINK, ORV_LINK_LENGTH, link, 25.0);
    orvPhysicsSet(ORV_LINK, ORV_LINK_MODE, link, ORV_LINK_BALANCED);

    setUpRendering(width, height, targetFirstWord, targetSecondWord);
}

void demoMain() {
    runFramesWithPicture(demoTexture, "texture.tvt", demoFrame, prepareSprite);
}

void demoFrame(HWND) {
    TvCameraOrtho(0.0, 0.0, appWindow.width, appWindow.height, 0.0);
    const InputState& input = inputState();
    if (input.keyPressed[escapeKey] != 0) frameLoop().running = false;

    orvPhysicsUpdate();
    const auto cursorIndex = static_cast<std::uint32_t>(cursorBody);
    const auto hangingIndex = static_cast<std::uint32_t>(hangingBody);
    const double ax = orvPhysicsGet(ORV_BODY, ORV_X, cursorIndex);
    const double ay = orvPhysicsGet(ORV_BODY, ORV_Y, cursorIndex);
    const double bx = orvPhysicsGet(ORV_BODY, ORV_X, hangingIndex);
    const double by = orvPhysicsGet(ORV_BODY, ORV_Y, hangingIndex);

    // A cursor outside the window is not clamped.
    const POINT pointer = pointerInWindow();
    orvPhysicsSet(ORV_BODY, ORV_X, cursorIndex, pointer.x);
    orvPhysicsSet(ORV_BODY, ORV_Y, cursorIndex, pointer.y);

    // The picture shows this step's result: the move above takes effect in the next step.
    demoTransform.positionX = (ax + bx) / 2;
    demoTransform.positionY = (ay + by) / 2;
    demoTransform.positionZ = 0.0;
    demoTransform.angleZ = TvDirectionAlpha(ax, ay, 0.0, bx, by, 0.0);
    demoTransform.angleY = 0.0;
    demoTransform.angleX = 0.0;
    drawSpriteTransform(demoTransform);
    TvRenderScene(TV_CLEAR_COLOUR_AND_DEPTH);
}
