// What every program shares from the framework: the pointer in window pixels (one rule,
// wrapping in 32 bits) and the rectangle and disc drawn through the rendering library.
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/app_window.h"
#include "framework/pointer.h"
#include "framework/shapes.h"
#include "framework_fixture.h"

namespace {

struct PointerCase {
    const char* name;
    POINT cursor;                       // screen pixels
    std::int32_t left, top;             // screen pixels: the client area's corner
    std::int32_t expectedX, expectedY;  // window pixels, worked out by hand
};

void PrintTo(const PointerCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();

class PointerInWindowTest : public FrameworkTest, public ::testing::WithParamInterface<PointerCase> {};

INSTANTIATE_TEST_SUITE_P(
    Cursors, PointerInWindowTest,
    ::testing::Values(PointerCase{"inside", {700, 400}, 640, 360, 60, 40},
                      PointerCase{"at_the_corner", {640, 360}, 640, 360, 0, 0},
                      PointerCase{"left_of_and_above", {600, 300}, 640, 360, -40, -60},
                      PointerCase{"beyond_right_and_below", {1900, 1000}, 640, 360, 1260, 640},
                      // 2^31 - 1 - (-1) is 2^31, one past the largest: it wraps to -2^31.
                      PointerCase{"wraps_past_the_largest", {most, 0}, -1, 0, least, 0},
                      // -2^31 - 1 wraps to 2^31 - 1.
                      PointerCase{"wraps_past_the_least", {0, least}, 0, 1, 0, most}),
    [](const ::testing::TestParamInfo<PointerCase>& info) { return std::string(info.param.name); });

TEST_P(PointerInWindowTest, IsTheCursorLessTheClientAreasCorner) {
    const PointerCase& c = GetParam();
    inputState().cursor = c.cursor;
    appWindow.left = c.left;
    appWindow.top = c.top;

    const POINT pointer = pointerInWindow();

    EXPECT_EQ(pointer.x, c.expectedX);
    EXPECT_EQ(pointer.y, c.expectedY);
    appWindow.left = 0;  // as the record starts (its title is left alone: the record owns it)
    appWindow.top = 0;
}

using ShapesTest = FrameworkTest;

TEST_F(ShapesTest, ARectangleIsOneQuadClockwiseFromTheTopLeftWithTheWholeTexture) {
    drawRectangle(10.0, 20.0, 30.0, 5.5);

    EXPECT_EQ(recordingRenderer().calls,
              (std::vector<std::string>{"TvPrimitiveBegin(9)", "TvPutTexvertex(0.0, 0.0)",
                                        "TvPutVertex(10.0, 20.0, 0.0)", "TvPutTexvertex(1.0, 0.0)",
                                        "TvPutVertex(40.0, 20.0, 0.0)", "TvPutTexvertex(1.0, 1.0)",
                                        "TvPutVertex(40.0, 25.5, 0.0)", "TvPutTexvertex(0.0, 1.0)",
                                        "TvPutVertex(10.0, 25.5, 0.0)", "TvPrimitiveEnd()"}));
}

TEST_F(ShapesTest, ADiscIsTheSquareAroundIt) {
    drawDisc(100.0, 50.0, 8.0);

    EXPECT_EQ(recordingRenderer().calls,
              (std::vector<std::string>{"TvPrimitiveBegin(9)", "TvPutTexvertex(0.0, 0.0)",
                                        "TvPutVertex(92.0, 42.0, 0.0)", "TvPutTexvertex(1.0, 0.0)",
                                        "TvPutVertex(108.0, 42.0, 0.0)", "TvPutTexvertex(1.0, 1.0)",
                                        "TvPutVertex(108.0, 58.0, 0.0)", "TvPutTexvertex(0.0, 1.0)",
                                        "TvPutVertex(92.0, 58.0, 0.0)", "TvPrimitiveEnd()"}));
}

TEST_F(ShapesTest, PutShapesGoIntoTheCallersPrimitive) {
    putRectangle(0.0, 0.0, 1.0, 1.0);
    putDisc(5.0, 5.0, 1.0);

    EXPECT_TRUE(recordingRenderer().named("TvPrimitiveBegin").empty());
    EXPECT_TRUE(recordingRenderer().named("TvPrimitiveEnd").empty());
    EXPECT_EQ(recordingRenderer().named("TvPutVertex").size(), 8u);
}

}  // namespace
