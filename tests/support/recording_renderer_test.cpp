#include "tests/support/recording_renderer.h"

#include <gtest/gtest.h>

namespace {

class RecordingRendererTest : public ::testing::Test {
protected:
    void SetUp() override { renderer.reset(); }

    RecordingRenderer& renderer = recordingRenderer();
};

TEST_F(RecordingRendererTest, SetStateReadsItsValuesByIdAsTheHeaderDocuments) {
    TvSetState(78, 640);
    TvSetState(79, 360);
    TvSetState(92, 35);
    TvSetState(100, 1);
    TvSetState(146, 0);
    TvSetState(147, 156, 157);
    TvSetState(81, -1.0);
    TvSetState(82, 0.25);
    TvSetState(236, 1.0, 0.5, 0.0, 1.0);
    TvSetState(237, 0.1, 0.2, 0.3, 0.4);
    TvSetState(5, 99);
    const std::vector<std::string> expected{
        "TvSetState(78, 640)",
        "TvSetState(79, 360)",
        "TvSetState(92, 35)",
        "TvSetState(100, 1)",
        "TvSetState(146, 0)",
        "TvSetState(147, 156, 157)",
        "TvSetState(81, -1.0)",
        "TvSetState(82, 0.25)",
        "TvSetState(236, 1.0, 0.5, 0.0, 1.0)",
        "TvSetState(237, 0.10000000000000001, 0.20000000000000001, 0.29999999999999999, "
        "0.40000000000000002)",
        "TvSetState(5)",
    };
    EXPECT_EQ(renderer.calls, expected);
}

TEST(RecordingRendererFormat, NumbersRoundTripAndDoublesNeverReadAsIntegers) {
    const struct {
        double value;
        const char* text;
    } doubles[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {35.0, "35.0"},
        {-1.0, "-1.0"},
        {45.5, "45.5"},
        {1e20, "1e+20"},
        {0.1, "0.10000000000000001"},
        {1.0 / 3.0, "0.33333333333333331"},
    };
    for (const auto& row : doubles) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(formatDouble(row.value), row.text);
        EXPECT_EQ(std::stod(formatDouble(row.value)), row.value);
    }
    EXPECT_EQ(formatFloat(219.0f), "219.0");
    EXPECT_EQ(formatFloat(0.1f), "0.100000001");
    EXPECT_EQ(formatPointer(nullptr), "0x0");
}

TEST_F(RecordingRendererTest, NumericArgumentsReadALoggedLineBackExactly) {
    TvDirectionAlpha(0.1, -2.5e-300, 0.0, 1.0 / 3.0, 1e20, -0.0);
    TvInitiation();
    TvTextureLoad(TextureHandle{}, "x", 1);
    ASSERT_EQ(renderer.calls.size(), 3u);
    EXPECT_EQ(numericArguments(renderer.calls[0]),
              (std::vector<double>{0.1, -2.5e-300, 0.0, 1.0 / 3.0, 1e20, -0.0}));
    EXPECT_TRUE(numericArguments(renderer.calls[1]).empty());
    EXPECT_TRUE(numericArguments(renderer.calls[2]).empty());
}

TEST_F(RecordingRendererTest, CreatedHandlesAreFilledWithAKindAndAFreshId) {
    TextureHandle texture;
    RenderTargetHandle target;
    TvTextureCreate(&texture);
    EXPECT_EQ(TvRenderTargetCreate(&target, nullptr, 68, 32, 1u, 0), 1);

    EXPECT_EQ(texture.empty, 0);
    EXPECT_EQ(texture.kind, 2);
    EXPECT_EQ(texture.id, 1u);
    EXPECT_EQ(target.empty, 0);
    EXPECT_EQ(target.kind, 1);
    EXPECT_EQ(target.id, 2u);
    const std::vector<std::string> expected{
        "TvTextureCreate(&{empty=0, kind=2, spare=0, id=1})",
        "TvRenderTargetCreate(&{empty=0, kind=1, spare=0, id=2}, 0x0, 68, 32, 1, 0)",
    };
    EXPECT_EQ(renderer.calls, expected);
}

TEST_F(RecordingRendererTest, AFailedRenderTargetLeavesItsHandleEmpty) {
    renderer.renderTargetCreateResult = 0;
    RenderTargetHandle target;
    EXPECT_EQ(TvRenderTargetCreate(&target, nullptr, 68, 24, 1u, 0), 0);
    EXPECT_EQ(target.empty, 1);
    EXPECT_EQ(target.id, 0u);
}

TEST_F(RecordingRendererTest, AnswersAreThoseSetAndResetRestoresTheDefaults) {
    renderer.textureWidth = 256;
    renderer.textureHeight = 64;
    renderer.directionAlpha = 12.5;
    renderer.textureLoadResult = 0;
    TextureHandle texture;
    TvTextureCreate(&texture);

    EXPECT_EQ(*TvTextureGet(texture, 234), 256);
    EXPECT_EQ(*TvTextureGet(texture, 235), 64);
    int* other = TvTextureGet(texture, 7);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(*other, 0);
    EXPECT_EQ(TvDirectionAlpha(1, 2, 0, 3, 4, 0), 12.5);
    EXPECT_EQ(TvTextureLoad(texture, "texture.tvt", 1), 0);
    EXPECT_EQ(renderer.named("TvTextureGet").size(), 3u);
    EXPECT_EQ(
        renderer.named("TvTextureLoad"),
        std::vector<std::string>{"TvTextureLoad({empty=0, kind=2, spare=0, id=1}, \"texture.tvt\", 1)"});

    renderer.reset();
    EXPECT_TRUE(renderer.calls.empty());
    EXPECT_EQ(*TvTextureGet(texture, 234), 0);
    EXPECT_EQ(TvDirectionAlpha(0, 0, 0, 0, 0, 0), 0.0);
    EXPECT_EQ(TvTextureLoad(texture, "texture.tvt", 1), 1);
    TvTextureCreate(&texture);
    EXPECT_EQ(texture.id, 1u);
}

TEST_F(RecordingRendererTest, TextCallsAreLoggedWithTheirTextAsPassed) {
    TvTextDraw(10.0, 20.5, 16.0, "SCORE 42");
    TvTextDraw(0.0, 0.0, 32.0, nullptr);
    TvTextDraw(1.0, 2.0, 3.0, "a\tb\xff");
    TvTextWidth(16.0, "FPS 60");
    TvTextWidth(16.0, nullptr);
    const std::vector<std::string> expected{
        "TvTextDraw(10.0, 20.5, 16.0, \"SCORE 42\")",
        "TvTextDraw(0.0, 0.0, 32.0, null)",
        "TvTextDraw(1.0, 2.0, 3.0, \"a\tb\xff\")",
        "TvTextWidth(16.0, \"FPS 60\")",
        "TvTextWidth(16.0, null)",
    };
    EXPECT_EQ(renderer.calls, expected);
}

TEST_F(RecordingRendererTest, QuadsAreLoggedWithTheCountThenEveryCornerAndColour) {
    const TvQuad quads[2] = {{{{1.0f, 2.0f, 0.0f, 0.0f},
                               {3.0f, 2.0f, 1.0f, 0.0f},
                               {3.0f, 4.5f, 1.0f, 1.0f},
                               {1.0f, 4.5f, 0.0f, 1.0f}},
                              0.5f,
                              0.25f,
                              1.0f,
                              0.875f},
                             {{{-1.0f, 0.0f, 0.5f, 0.5f},
                               {0.0f, 0.0f, 0.5f, 0.5f},
                               {0.0f, 1.0f, 0.5f, 0.5f},
                               {-1.0f, 1.0f, 0.5f, 0.5f}},
                              1.0f,
                              1.0f,
                              1.0f,
                              1.0f}};
    TvQuadsDraw(quads, 2);
    TvQuadsDraw(nullptr, 3);
    TvQuadsDraw(quads, 0);
    const std::vector<std::string> expected{
        "TvQuadsDraw(2, 1.0, 2.0, 0.0, 0.0, 3.0, 2.0, 1.0, 0.0, 3.0, 4.5, 1.0, 1.0, 1.0, 4.5, 0.0, 1.0, 0.5, "
        "0.25, "
        "1.0, 0.875, -1.0, 0.0, 0.5, 0.5, 0.0, 0.0, 0.5, 0.5, 0.0, 1.0, 0.5, 0.5, -1.0, 1.0, 0.5, 0.5, 1.0, "
        "1.0, "
        "1.0, 1.0)",
        "TvQuadsDraw(3, null)",
        "TvQuadsDraw(0)",
    };
    EXPECT_EQ(renderer.calls, expected);
}

// The advances of DejaVu Sans in font units (its line, ascent to descent, is 2384): S 1300,
// C 1430, O 1612, R 1423, E 1294, F 1178, P 1235, space 651, every digit 1303, and 2100 for
// the replacement glyph of any byte outside 32 to 126.
TEST_F(RecordingRendererTest, TextWidthIsTheLibrarysFromTheGlyphAdvances) {
    const struct {
        double height;
        const char* text;
        double width;
    } cases[] = {
        {2384.0, "SCORE 42", 10316.0},
        {2384.0, "FPS 60", 6970.0},
        {32.0, "SCORE 42", 10316.0 * 32.0 / 2384.0},
        {16.0, "FPS 60", 6970.0 * 16.0 / 2384.0},
        {2384.0, " ", 651.0},
        {2384.0, "\x01\x7f\x80\xff\n", 5 * 2100.0},
        {2384.0, "", 0.0},
        {2384.0, nullptr, 0.0},
        {0.0, "SCORE 42", 0.0},
        {-16.0, "SCORE 42", 0.0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.text != nullptr ? row.text : "null") + " at " +
                     std::to_string(row.height));
        EXPECT_EQ(TvTextWidth(row.height, row.text), row.width);
    }
}

}  // namespace
