// The demo: a pendulum of two physics bodies whose top follows the pointer, with the picture
// drawn across it (centred between the bodies, rotated to the line through them). The
// Escape key quits.
#ifndef PROGRAMS_DEMO_DEMO_H
#define PROGRAMS_DEMO_DEMO_H

#include <cstdint>

#include <TarvoCore.h>

#include "framework/platform.h"
#include "sprite.h"

// Creates the physics world (two bodies, one balanced link), sets the rendering states on
// the render target given by its two words. Called once by start-up, after the window and its
// render target exist; the program record (CMakeLists.txt) names it, with the window's title
// and size and the frame-rate limit of 30 per second that start-up sets.
void demoSetup(std::int32_t width, std::int32_t height, std::uint32_t targetFirstWord,
               std::uint32_t targetSecondWord);

// The application's main task: loads "texture.tvt" into the sprite, runs the frame loop with
// demoFrame as its per-frame callback, and destroys the texture when the loop has ended.
void demoMain();

// One frame: camera, Escape check, one physics step, the bodies' positions read, the cursor
// body moved under the cursor, the picture drawn between the positions read, frame shown.
// The window handle is not used.
void demoFrame(HWND window);

extern std::int32_t cursorBody;    // physics body index: follows the cursor; -1 until demoSetup
extern std::int32_t hangingBody;   // physics body index: hangs from the cursor body; -1 until demoSetup
extern TextureHandle demoTexture;  // the texture of "texture.tvt"; default (empty) until demoMain

// The demo's one sprite and one transform. Their defaults are constants, so they hold them
// from the program's start, before any record that start-up builds.
extern Sprite demoSprite;
extern SpriteTransform demoTransform;

#endif
