#include "sprite.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/program_records.h"
#include "tests/support/recording_renderer.h"

namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override { resetProgramRecords(); }

    // A texture as the library hands it out.
    static TextureHandle createdTexture() {
        TextureHandle texture;
        TvTextureCreate(&texture);
        recordingRenderer().calls.clear();
        return texture;
    }

    RecordingRenderer& renderer = recordingRenderer();
};

const std::vector<std::string> identityMatrixCalls{
    "TvMatrixPush()",
    "TvMatrixTranslate(0.0, 0.0, 0.0)",
    "TvMatrixRotate(0.0, 1.0, 0.0, 0.0)",
    "TvMatrixRotate(0.0, 0.0, 1.0, 0.0)",
    "TvMatrixRotate(0.0, 0.0, 0.0, 1.0)",
    "TvMatrixScale(1.0, 1.0, 1.0)",
    "TvMatrixPop()",
};

TEST_F(SpriteTest, ADefaultSpriteMakesNoCallAndThroughATransformOnlyTheMatrixCalls) {
    Sprite sprite;
    drawSprite(sprite);
    EXPECT_TRUE(renderer.calls.empty());

    SpriteTransform transform;
    transform.sprite = &sprite;
    drawSpriteTransform(transform);
    EXPECT_EQ(renderer.calls, identityMatrixCalls);
}

TEST_F(SpriteTest, ATransformWithoutSpriteStillMakesItsMatrixCalls) {
    drawSpriteTransform(SpriteTransform{});
    EXPECT_EQ(renderer.calls, identityMatrixCalls);
}

TEST_F(SpriteTest, ATexturedSpriteWithItsHandleSetButEmptyDrawsNothing) {
    Sprite sprite;
    sprite.texture = createdTexture();
    sprite.texture.empty = 1;
    sprite.width = 64;
    sprite.height = 32;
    drawSprite(sprite);
    EXPECT_TRUE(renderer.calls.empty());
}

struct CornerCase {
    const char* name;
    std::int32_t width, height, pivotX, pivotY;
    double corners[4][2];  // x, y of corners 1 to 4
};

class SpriteCorners : public SpriteTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(SpriteCorners, ElevenCallsWithTheCornersAroundThePivot) {
    const CornerCase& row = GetParam();
    Sprite sprite;
    sprite.texture = createdTexture();
    sprite.width = row.width;
    sprite.height = row.height;
    sprite.pivotX = row.pivotX;
    sprite.pivotY = row.pivotY;

    drawSprite(sprite);

    const double texture[4][2] = {{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}};
    std::vector<std::string> expected{"TvTextureActivate(" + formatHandle(sprite.texture) + ")",
                                      "TvPrimitiveBegin(9)"};
    for (int corner = 0; corner < 4; ++corner) {
        expected.push_back("TvPutTexvertex(" + formatDouble(texture[corner][0]) + ", " +
                           formatDouble(texture[corner][1]) + ")");
        expected.push_back("TvPutVertex(" + formatDouble(row.corners[corner][0]) + ", " +
                           formatDouble(row.corners[corner][1]) + ", 0.0)");
    }
    expected.push_back("TvPrimitiveEnd()");
    EXPECT_EQ(renderer.calls, expected);
}

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr double int32Min = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Table, SpriteCorners,
    ::testing::Values(
        CornerCase{"PivotAtTopLeft", 64, 32, 0, 0, {{0, 0}, {64, 0}, {64, 32}, {0, 32}}},
        CornerCase{"PivotAtCentre", 64, 32, 32, 16, {{-32, -16}, {32, -16}, {32, 16}, {-32, 16}}},
        CornerCase{"OddSizeCentredByIntegerHalves", 5, 3, 2, 1, {{-2, -1}, {3, -1}, {3, 2}, {-2, 2}}},
        CornerCase{"PivotOutsideTheRectangle", 10, 10, -5, 20, {{5, -20}, {15, -20}, {15, -10}, {5, -10}}},
        CornerCase{"ZeroSizeStillSendsFourCorners", 0, 0, 3, 4, {{-3, -4}, {-3, -4}, {-3, -4}, {-3, -4}}},
        CornerCase{"DifferencesWrapAsThirtyTwoBitIntegers",
                   int32Max,
                   1,
                   -1,
                   0,
                   {{1, 0}, {int32Min, 0}, {int32Min, 1}, {1, 1}}}),
    [](const ::testing::TestParamInfo<CornerCase>& info) { return std::string(info.param.name); });

TEST_F(SpriteTest, TransformCallsComeInOrderWithTheirArgumentsAroundTheSprite) {
    Sprite sprite;
    sprite.texture = createdTexture();
    sprite.width = 8;
    sprite.height = 4;
    SpriteTransform transform;
    transform.positionX = 10.5;
    transform.positionY = -20.25;
    transform.positionZ = 3.0;
    transform.angleZ = 30.0;
    transform.angleY = -45.0;
    transform.angleX = 60.0;
    transform.scaleX = 2.0;
    transform.scaleY = 0.5;
    transform.scaleZ = -1.0;
    transform.sprite = &sprite;

    drawSpriteTransform(transform);

    ASSERT_EQ(renderer.calls.size(), 7u + 11u);
    const std::vector<std::string> before(renderer.calls.begin(), renderer.calls.begin() + 6);
    const std::vector<std::string> expectedBefore{
        "TvMatrixPush()",
        "TvMatrixTranslate(10.5, -20.25, 3.0)",
        "TvMatrixRotate(60.0, 1.0, 0.0, 0.0)",
        "TvMatrixRotate(-45.0, 0.0, 1.0, 0.0)",
        "TvMatrixRotate(30.0, 0.0, 0.0, 1.0)",
        "TvMatrixScale(2.0, 0.5, -1.0)",
    };
    EXPECT_EQ(before, expectedBefore);
    EXPECT_EQ(renderer.calls[6], "TvTextureActivate(" + formatHandle(sprite.texture) + ")");
    EXPECT_EQ(renderer.calls[16], "TvPrimitiveEnd()");
    EXPECT_EQ(renderer.calls.back(), "TvMatrixPop()");
}

}  // namespace
