#include "test_program.h"

#include <TarvoCore.h>

#include "framework/frame_loop.h"
#include "framework/input_state.h"
#include "framework/render_target_words.h"
#include "program/program.h"

const Program program = {"Test Program", 321, 201, 50.0f, nullptr, testSetup, testMain, false};

std::vector<SetupCall> setupCalls;

void testSetup(std::int32_t width, std::int32_t height, std::uint32_t targetFirstWord,
               std::uint32_t targetSecondWord) {
    setupCalls.push_back(SetupCall{width, height, targetFirstWord, targetSecondWord, frameLoop().fpsLimit});
    TvRenderTargetActivate(renderTargetFromWords(targetFirstWord, targetSecondWord));
}

void testMain() {
    frameLoop().onFrame = testFrame;
    runFrameLoop();
}

void testFrame(HWND) {
    if (inputState().keyPressed[VK_ESCAPE] != 0) frameLoop().running = false;
    TvRenderScene(TV_CLEAR_COLOUR_AND_DEPTH);
}
