// A program of the template: a white window whose picture follows the pointer, until Escape.
// Start-up opens the window that CMakeLists.txt describes, calls programSetup once, then runs
// programMain, which runs the frame loop: programFrame is called once a frame. Write your
// program here (or in more files of this folder, listed under SOURCES); declare in program.h
// every function that is not in the unnamed namespace.
#include "program.h"

#include <cstdint>

#include <TarvoCore.h>

#include "framework/app_window.h"
#include "framework/frame_loop.h"
#include "framework/frames_with_picture.h"
#include "framework/input_state.h"
#include "framework/pointer.h"
#include "framework/rendering_setup.h"
#include "framework/shapes.h"

namespace {

TextureHandle picture;           // picture.tvt, which the build makes from picture.png
std::int32_t pictureWidth = 0;   // pixels, read once it is loaded
std::int32_t pictureHeight = 0;  // pixels

void measurePicture() {
    pictureWidth = *TvTextureGet(picture, TV_TEXTURE_WIDTH);
    pictureHeight = *TvTextureGet(picture, TV_TEXTURE_HEIGHT);
}

}  // namespace

void programSetup(std::int32_t width, std::int32_t height, std::uint32_t targetFirstWord,
                  std::uint32_t targetSecondWord) {
    // White background, texturing on, pictures blended by their alpha (rendering_setup.h).
    setUpRendering(width, height, targetFirstWord, targetSecondWord);
}

void programMain() {
    // measurePicture runs once the picture is loaded, before the first frame.
    runFramesWithPicture(picture, "picture.tvt", programFrame, measurePicture);
}

void programFrame(HWND) {
    if (inputState().keyPressed[VK_ESCAPE] != 0) frameLoop().running = false;

    // World units are the window's pixels, origin at its top left, y downward.
    TvCameraOrtho(0.0, 0.0, appWindow.width, appWindow.height, 0.0);
    const POINT pointer = pointerInWindow();
    TvTextureActivate(picture);
    drawRectangle(pointer.x - pictureWidth / 2.0, pointer.y - pictureHeight / 2.0, pictureWidth,
                  pictureHeight);

    TvRenderScene(TV_CLEAR_COLOUR_AND_DEPTH);  // shows the frame, then clears for the next
}
