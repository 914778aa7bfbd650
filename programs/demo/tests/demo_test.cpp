// The demo's three operations against the real physics library, the framework's records, the
// Win32 stand-in and the recording renderer. Every test starts from the shared reset, so the
// physics world holds only what the test made.
#include "demo.h"

#include <algorithm>
#include <string>
#include <vector>

#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "framework/app_window.h"
#include "framework/frame_loop.h"
#include "framework/input_state.h"
#include "platform/simulation.h"
#include "program/program.h"
#include "sprite.h"
#include "tests/support/program_records.h"
#include "tests/support/recording_renderer.h"

namespace {

constexpr int escapeKey = 27;

double bodyGet(std::int32_t body, std::int32_t property) {
    return orvPhysicsGet(ORV_BODY, property, static_cast<std::uint32_t>(body));
}

// A render target as the library fills it: empty 0, kind 1, id 7.
constexpr std::uint32_t targetFirstWord = 0x100;
constexpr std::uint32_t targetSecondWord = 7;

// The program-wide records from the shared reset, then the demo's own at their program-start
// values.
class DemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetProgramRecords();
        cursorBody = -1;
        hangingBody = -1;
        demoTexture = TextureHandle{};
        demoSprite = Sprite{};
        demoTransform = SpriteTransform{};
    }

    RecordingRenderer& renderer = recordingRenderer();
};

TEST_F(DemoTest, SetupBuildsTwoTouchingBodiesJoinedByABalancedLink) {
    demoSetup(640, 360, targetFirstWord, targetSecondWord);

    // The first two bodies and the first link of the empty world.
    EXPECT_EQ(cursorBody, 0);
    EXPECT_EQ(hangingBody, 1);
    const std::uint32_t link = 0;
    const struct {
        std::int32_t body;
        double x, y, radius, weight;
    } bodies[] = {{cursorBody, 50.0, 20.0, 10.0, 50.0}, {hangingBody, 50.0, 40.0, 10.0, 200.0}};
    for (const auto& row : bodies) {
        SCOPED_TRACE(row.body);
        EXPECT_EQ(bodyGet(row.body, ORV_X), row.x);
        EXPECT_EQ(bodyGet(row.body, ORV_Y), row.y);
        EXPECT_EQ(bodyGet(row.body, ORV_RADIUS), row.radius);
        EXPECT_EQ(bodyGet(row.body, ORV_WEIGHT), row.weight);
        EXPECT_EQ(bodyGet(row.body, ORV_GROUP), 0.0);
        EXPECT_EQ(bodyGet(row.body, ORV_USER_VALUE), -1.0);
    }
    EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_FIRST, link), cursorBody);
    EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_SECOND, link), hangingBody);
    EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_LENGTH, link), 25.0);
    EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_MODE, link), ORV_LINK_BALANCED);
    // Nothing else was created: the next body made is the third, the next link the second.
    EXPECT_EQ(orvPhysicsCreate(ORV_BODY), 2);
    EXPECT_EQ(orvPhysicsCreate(ORV_LINK), 1);
}

TEST_F(DemoTest, SetupFactorsShowInTheFirstTwoSteps) {
    demoSetup(640, 360, targetFirstWord, targetSecondWord);
    // Only the demo's bodies are in the world. Step 1 takes the whole offset from the
    // origin as displacement, (50, 20) -> (100, 40) and (50, 40) -> (100, 80); the link pulls
    // them to 25 apart about y 60; gravity adds weight * 9.81 / 1000.
    orvPhysicsUpdate();
    EXPECT_NEAR(bodyGet(cursorBody, ORV_X), 100.0, 1e-9);
    EXPECT_NEAR(bodyGet(cursorBody, ORV_Y), 47.5 + 0.4905, 1e-9);
    EXPECT_NEAR(bodyGet(hangingBody, ORV_X), 100.0, 1e-9);
    EXPECT_NEAR(bodyGet(hangingBody, ORV_Y), 72.5 + 1.962, 1e-9);
    // Step 2 moves by the velocities damped by 0.9: (45, 18) and (45, 36); the link then
    // centres them about y (65.9905 + 110.462) / 2 again.
    orvPhysicsUpdate();
    EXPECT_NEAR(bodyGet(cursorBody, ORV_X), 145.0, 1e-9);
    EXPECT_NEAR(bodyGet(cursorBody, ORV_Y), 88.22625 - 12.5 + 0.4905, 1e-9);
    EXPECT_NEAR(bodyGet(hangingBody, ORV_X), 145.0, 1e-9);
    EXPECT_NEAR(bodyGet(hangingBody, ORV_Y), 88.22625 + 12.5 + 1.962, 1e-9);
}

// What the demo gives start-up: its window, its frame-rate limit, its set-up and main task.
TEST(DemoRecord, TitleSizeFrameRateSetupAndMain) {
    EXPECT_STREQ(program.title, "TvCoreTemplate");
    EXPECT_EQ(program.width, 640);
    EXPECT_EQ(program.height, 360);
    EXPECT_EQ(program.fpsLimit, 30.0f);
    EXPECT_EQ(program.setup, demoSetup);
    EXPECT_EQ(program.main, demoMain);
}

TEST_F(DemoTest, SetupActivatesTheTargetAndSetsTheStates) {
    demoSetup(800, 450, targetFirstWord, targetSecondWord);

    const std::vector<std::string> expected{
        "TvRenderTargetActivate({empty=0, kind=1, spare=0, id=7})",
        "TvRenderVsync(0)",
        "TvSetState(78, 800)",
        "TvSetState(79, 450)",
        "TvRenderViewport()",
        "TvSetState(81, -1.0)",
        "TvSetState(82, 1.0)",
        "TvSetState(100, 1)",
        "TvSetState(236, 1.0, 1.0, 1.0, 1.0)",
        "TvSetState(237, 1.0, 1.0, 1.0, 1.0)",
        "TvSetState(146, 1)",
        "TvSetState(147, 156, 157)",
        "TvSetState(92, 35)",
    };
    EXPECT_EQ(renderer.calls, expected);
    EXPECT_EQ(frameLoop().fpsLimit, 0.0f) << "the limit is the program record's, set by start-up";
}

// demoMain with the loop ended by Escape in frame 2, as the window procedure would record it.
class DemoMainTest : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        appWindow.width = 640;
        appWindow.height = 360;
        demoSetup(640, 360, targetFirstWord, targetSecondWord);
        renderer.calls.clear();
        renderer.textureWidth = 300;
        renderer.textureHeight = 120;
        simulation::atFrame(2, [] { inputState().keyPressed[escapeKey] = 1; });
    }
};

TEST_F(DemoMainTest, LoadsTheTextureRunsTheFramesAndDestroysTheTextureOnce) {
    demoMain();

    const std::string texture = "{empty=0, kind=2, spare=0, id=1}";
    ASSERT_GE(renderer.calls.size(), 6u);
    const std::vector<std::string> loading(renderer.calls.begin(), renderer.calls.begin() + 6);
    const std::vector<std::string> expectedLoading{
        "TvTextureCreate(&" + texture + ")",  "TvTextureLoad(" + texture + ", \"texture.tvt\", 1)",
        "TvTextureParameter(213, 219.0)",     "TvTextureParameter(214, 219.0)",
        "TvTextureGet(" + texture + ", 234)", "TvTextureGet(" + texture + ", 235)",
    };
    EXPECT_EQ(loading, expectedLoading);
    EXPECT_EQ(renderer.calls[6], "TvCameraOrtho(0.0, 0.0, 640.0, 360.0, 0.0)");

    EXPECT_EQ(renderer.named("TvRenderScene").size(), 2u);
    EXPECT_EQ(renderer.named("TvTextureDestroy"),
              std::vector<std::string>{"TvTextureDestroy(" + texture + ")"});
    EXPECT_EQ(renderer.calls.back(), "TvTextureDestroy(" + texture + ")");

    EXPECT_EQ(demoTexture.empty, 0);
    EXPECT_EQ(demoTexture.id, 1u);
    EXPECT_EQ(demoSprite.texture.id, demoTexture.id);
    EXPECT_EQ(demoSprite.width, 300);
    EXPECT_EQ(demoSprite.height, 120);
    EXPECT_EQ(demoSprite.pivotX, 0);
    EXPECT_EQ(demoSprite.pivotY, 0);
    EXPECT_EQ(demoTransform.sprite, &demoSprite);
    EXPECT_EQ(frameLoop().onFrame, &demoFrame);
    // Each frame draws the texture's own size.
    const std::vector<std::string> vertices = renderer.named("TvPutVertex");
    ASSERT_EQ(vertices.size(), 8u);
    EXPECT_EQ(vertices[0], "TvPutVertex(0.0, 0.0, 0.0)");
    EXPECT_EQ(vertices[2], "TvPutVertex(300.0, 120.0, 0.0)");
}

TEST_F(DemoMainTest, AFailedLoadChangesNothingTheDemoDoes) {
    renderer.textureLoadResult = 0;
    demoMain();
    EXPECT_EQ(renderer.named("TvTextureGet").size(), 2u);
    EXPECT_EQ(demoSprite.width, 300);
    EXPECT_EQ(renderer.named("TvRenderScene").size(), 2u);
    EXPECT_EQ(renderer.named("TvTextureDestroy").size(), 1u);
}

// demoFrame called directly, with the state demoMain leaves: a drawable sprite on the transform.
// The window is at (640, 360) on the screen; its size differs from demoSetup's so that the
// camera shows it reads the window's current size.
class DemoFrameTest : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        appWindow.left = 640;
        appWindow.top = 360;
        appWindow.width = 800;
        appWindow.height = 450;
        demoSetup(640, 360, targetFirstWord, targetSecondWord);
        TvTextureCreate(&demoSprite.texture);
        demoSprite.width = 40;
        demoSprite.height = 20;
        demoTransform.sprite = &demoSprite;
        renderer.calls.clear();
        renderer.directionAlpha = 33.25;
    }
};

TEST_F(DemoFrameTest, FirstFrameDrawsTheStepsResultThenMovesTheCursorBody) {
    inputState().cursor = POINT{700, 400};
    demoFrame(nullptr);

    ASSERT_EQ(renderer.calls.size(), 21u);
    const std::vector<double> read = numericArguments(renderer.calls[1]);
    ASSERT_EQ(read.size(), 6u) << renderer.calls[1];
    const double ax = read[0], ay = read[1], bx = read[3], by = read[4];
    // The positions one step after the start, not the start nor the cursor.
    EXPECT_NEAR(ax, 100.0, 1e-9);
    EXPECT_NEAR(ay, 47.9905, 1e-9);
    EXPECT_NEAR(bx, 100.0, 1e-9);
    EXPECT_NEAR(by, 74.462, 1e-9);
    // The hanging body is read after the step and not moved afterwards.
    EXPECT_EQ(bx, bodyGet(hangingBody, ORV_X));
    EXPECT_EQ(by, bodyGet(hangingBody, ORV_Y));
    // The cursor body now stands under the cursor, for the next step.
    EXPECT_EQ(bodyGet(cursorBody, ORV_X), 60.0);
    EXPECT_EQ(bodyGet(cursorBody, ORV_Y), 40.0);

    std::vector<std::string> expected{
        "TvCameraOrtho(0.0, 0.0, 800.0, 450.0, 0.0)",
        "TvDirectionAlpha(" + formatDouble(ax) + ", " + formatDouble(ay) + ", 0.0, " + formatDouble(bx) +
            ", " + formatDouble(by) + ", 0.0)",
        "TvMatrixPush()",
        "TvMatrixTranslate(" + formatDouble((ax + bx) / 2) + ", " + formatDouble((ay + by) / 2) + ", 0.0)",
        "TvMatrixRotate(0.0, 1.0, 0.0, 0.0)",
        "TvMatrixRotate(0.0, 0.0, 1.0, 0.0)",
        "TvMatrixRotate(33.25, 0.0, 0.0, 1.0)",
        "TvMatrixScale(1.0, 1.0, 1.0)",
        "TvTextureActivate(" + formatHandle(demoSprite.texture) + ")",
        "TvPrimitiveBegin(9)",
        "TvPutTexvertex(0.0, 0.0)",
        "TvPutVertex(0.0, 0.0, 0.0)",
        "TvPutTexvertex(1.0, 0.0)",
        "TvPutVertex(40.0, 0.0, 0.0)",
        "TvPutTexvertex(1.0, 1.0)",
        "TvPutVertex(40.0, 20.0, 0.0)",
        "TvPutTexvertex(0.0, 1.0)",
        "TvPutVertex(0.0, 20.0, 0.0)",
        "TvPrimitiveEnd()",
        "TvMatrixPop()",
        "TvRenderScene(35)",
    };
    EXPECT_EQ(renderer.calls, expected);
    EXPECT_TRUE(frameLoop().running);
}

TEST_F(DemoFrameTest, TheCursorBodyGoesToTheCursorInClientPixelsUnclamped) {
    const struct {
        const char* name;
        POINT cursor;  // screen pixels
        double x, y;   // client pixels
    } rows[] = {
        {"inside", {700, 400}, 60.0, 40.0},
        {"on the client origin", {640, 360}, 0.0, 0.0},
        {"left of and above the window", {100, 50}, -540.0, -310.0},
        {"right of and below the window", {1900, 1000}, 1260.0, 640.0},
        {"off the screen", {-20, -5}, -660.0, -365.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        inputState().cursor = row.cursor;
        demoFrame(nullptr);
        EXPECT_EQ(bodyGet(cursorBody, ORV_X), row.x);
        EXPECT_EQ(bodyGet(cursorBody, ORV_Y), row.y);
    }
}

TEST_F(DemoFrameTest, EscapePressedEndsTheLoopAfterAFrameThatStillStepsAndDraws) {
    inputState().keyHeld[escapeKey] = 1;
    demoFrame(nullptr);
    EXPECT_TRUE(frameLoop().running) << "a held key without a press does not end the loop";

    const double hangingYBefore = bodyGet(hangingBody, ORV_Y);
    renderer.calls.clear();
    inputState().keyPressed[escapeKey] = 1;
    demoFrame(nullptr);

    EXPECT_FALSE(frameLoop().running);
    EXPECT_NE(bodyGet(hangingBody, ORV_Y), hangingYBefore);
    EXPECT_EQ(renderer.named("TvDirectionAlpha").size(), 1u);
    EXPECT_EQ(renderer.named("TvPrimitiveEnd").size(), 1u);
    ASSERT_FALSE(renderer.calls.empty());
    EXPECT_EQ(renderer.calls.back(), "TvRenderScene(35)");
}

}  // namespace
