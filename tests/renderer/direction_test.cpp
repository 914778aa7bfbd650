// Directions in degrees, measured from +x toward +y.
#include "direction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(Direction, DegreesFromTheFirstPointToTheSecond) {
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        double degrees;
    };
    const Case cases[] = {
        {"along +x", 0, 0, 5, 0, 0.0},
        {"along +y (down the screen)", 0, 0, 0, 5, 90.0},
        {"along -x", 0, 0, -5, 0, 180.0},
        {"along -y", 0, 0, 0, -5, -90.0},
        {"diagonal", 1, 1, 4, 4, 45.0},
        {"back diagonal", 4, 4, 1, 1, -135.0},
        {"hanging body below and right", 50, 20, 60, 30, 45.0},
        {"equal points", 7, 7, 7, 7, 0.0},
        {"equal points at the origin", 0, 0, 0, 0, 0.0},
        {"equal points with signed zeros", 0.0, -0.0, -0.0, 0.0, 0.0},
        {"along -x with a negative-zero difference in y", 0.0, 0.0, -1.0, -0.0, 180.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double degrees = directionDegrees(c.x1, c.y1, c.x2, c.y2);
        EXPECT_NEAR(degrees, c.degrees, 1e-12);
        EXPECT_FALSE(std::signbit(degrees) && c.degrees == 0.0) << "negative zero";
    }
}

TEST(Direction, ANaNCoordinateGivesNaN) {
    EXPECT_TRUE(std::isnan(directionDegrees(std::nan(""), 0, 1, 1)));
}

}  // namespace
