// The main task of one picture: load, an optional step once loaded, the frames, release, in
// that order, on the Win32 stand-in and the recording renderer.
#include "framework/frames_with_picture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/frame_loop.h"
#include "framework_fixture.h"

namespace {

TextureHandle picture;
int framesRun = 0;
std::vector<std::string> callsWhenLoaded;       // the renderer's calls when onLoaded ran
std::vector<std::string> callsAtTheFirstFrame;  // the renderer's calls when the first frame began

void loaded() {
    callsWhenLoaded = recordingRenderer().calls;
}

// Ends the loop in the second frame.
void frame(HWND) {
    framesRun += 1;
    if (framesRun == 1) callsAtTheFirstFrame = recordingRenderer().calls;
    if (framesRun == 2) frameLoop().running = false;
}

class FramesWithPictureTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        picture = TextureHandle{};
        framesRun = 0;
        callsWhenLoaded.clear();
        callsAtTheFirstFrame.clear();
    }

    const std::string handle = "{empty=0, kind=2, spare=0, id=1}";  // the renderer's first texture
    const std::vector<std::string> loading = {"TvTextureCreate(&" + handle + ")",
                                              "TvTextureLoad(" + handle + ", \"ball.tvt\", 1)"};
};

TEST_F(FramesWithPictureTest, LoadsThenRunsTheFramesThenReleasesThePicture) {
    runFramesWithPicture(picture, "ball.tvt", frame, loaded);

    EXPECT_EQ(callsWhenLoaded, loading) << "onLoaded runs once the picture is loaded";
    EXPECT_EQ(callsAtTheFirstFrame, loading) << "and before the first frame";
    EXPECT_EQ(framesRun, 2) << "until the loop ends";
    EXPECT_EQ(frameLoop().onFrame, &frame);
    std::vector<std::string> expected = loading;
    expected.push_back("TvTextureDestroy(" + handle + ")");
    EXPECT_EQ(recordingRenderer().calls, expected) << "released once, after the last frame";
    EXPECT_EQ(picture.empty, 0) << "the handle the renderer filled";
    EXPECT_EQ(picture.id, 1u);
}

TEST_F(FramesWithPictureTest, WithoutAStepOnceLoadedGoesStraightToTheFrames) {
    runFramesWithPicture(picture, "ball.tvt", frame);

    EXPECT_EQ(callsAtTheFirstFrame, loading);
    EXPECT_EQ(framesRun, 2);
    EXPECT_EQ(recordingRenderer().named("TvTextureDestroy"),
              std::vector<std::string>{"TvTextureDestroy(" + handle + ")"});
}

}  // namespace
