// What every program shares from the framework: the pointer in window pixels (one rule,
// wrapping in 32 bits) and the rectangle and disc drawn through the rendering library.
#include <cmath>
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

    EXPECT_EQ(
        recordingRenderer().calls,
        (std::vector<std::string>{"TvQuadsDraw(1, 10.0, 20.0, 0.0, 0.0, 40.0, 20.0, 1.0, 0.0, 40.0, 25.5, "
                                  "1.0, 1.0, 10.0, 25.5, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0)"}));
}

TEST_F(ShapesTest, ADiscPictureIsTheSquareAroundItInItsColour) {
    std::vector<TvQuad> quads;
    addDiscPicture(quads, 100.0, 50.0, 8.0, {0.25f, 0.5f, 0.75f, 1.0f});
    TvQuadsDraw(quads.data(), static_cast<int>(quads.size()));

    EXPECT_EQ(
        recordingRenderer().calls,
        (std::vector<std::string>{"TvQuadsDraw(1, 92.0, 42.0, 0.0, 0.0, 108.0, 42.0, 1.0, 0.0, 108.0, 58.0, "
                                  "1.0, 1.0, 92.0, 58.0, 0.0, 1.0, 0.25, 0.5, 0.75, 1.0)"}));
}

// Whether (x, y) lies inside the convex quadrilateral (or on its edge), by the sign of every
// edge's cross product; the corners turn the same way round in every quad of a disc.
bool insideQuad(const TvQuad& quad, double x, double y) {
    bool positive = false, negative = false;
    for (int i = 0; i < 4; ++i) {
        const TvQuadCorner& a = quad.corners[i];
        const TvQuadCorner& b = quad.corners[(i + 1) % 4];
        const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        positive = positive || cross > 0.0;
        negative = negative || cross < 0.0;
    }
    return !(positive && negative);
}

bool insideDisc(const std::vector<TvQuad>& quads, double x, double y) {
    for (const TvQuad& quad : quads) {
        if (insideQuad(quad, x, y)) return true;
    }
    return false;
}

// Without a picture a disc must look round: every point of the circle is covered, and the
// square's corners (where a square would reach) are not.
TEST_F(ShapesTest, ADiscCoversTheCircleAndNotTheSquaresCorners) {
    const double pi = std::acos(-1.0);
    const double x = 100.0, y = 50.0, radius = 8.0;
    drawDisc(x, y, radius);

    const std::vector<std::string> lines = recordingRenderer().named("TvQuadsDraw");
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<TvQuad> quads = loggedQuads(lines[0]);
    ASSERT_EQ(quads.size(), static_cast<std::size_t>(discSides / 2));
    for (const TvQuad& quad : quads) {
        for (const TvQuadCorner& c : quad.corners) {
            // The texture's square lies over the disc's: (0, 0) at its top left, (1, 1) bottom right.
            EXPECT_NEAR(c.s, 0.5 + (c.x - x) / (2.0 * radius), 1e-6);
            EXPECT_NEAR(c.t, 0.5 + (c.y - y) / (2.0 * radius), 1e-6);
            EXPECT_GE(c.s, -1e-6);
            EXPECT_LE(c.s, 1.0 + 1e-6);
        }
        EXPECT_EQ((std::vector<float>{quad.red, quad.green, quad.blue, quad.alpha}),
                  (std::vector<float>{1.0f, 1.0f, 1.0f, 1.0f}));
    }
    for (int step = 0; step < 3600; ++step) {
        const double angle = step * pi / 1800.0;
        EXPECT_TRUE(
            insideDisc(quads, x + 0.999 * radius * std::cos(angle), y + 0.999 * radius * std::sin(angle)))
            << "angle " << step / 10.0;
    }
    for (int corner = 0; corner < 4; ++corner) {
        const double angle = (corner + 0.5) * pi / 2.0;
        EXPECT_FALSE(
            insideDisc(quads, x + 1.01 * radius * std::cos(angle), y + 1.01 * radius * std::sin(angle)));
    }
}

TEST_F(ShapesTest, PutRectangleGoesIntoTheCallersPrimitive) {
    putRectangle(0.0, 0.0, 1.0, 1.0);

    EXPECT_TRUE(recordingRenderer().named("TvPrimitiveBegin").empty());
    EXPECT_TRUE(recordingRenderer().named("TvPrimitiveEnd").empty());
    EXPECT_EQ(recordingRenderer().named("TvPutVertex").size(), 4u);
}

}  // namespace
