// OrvDynamics.dll loaded at run time by its six export names, as a foreign caller would,
// under Wine. The tests share one world: each reads only records it created, indices are
// taken relative to what creation returns, and each stepping test keeps its bodies in a
// collision group of its own. Results that involve no atan2, sin or cos must match the host
// exactly; the links' results, which do, may differ within a few units in the last place,
// since the platform's math library may round differently.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "dll_api.h"
#include "double_bits.h"
#include "world_cases.h"

namespace {

// Distance in representable doubles; both finite.
std::uint64_t ulpsBetween(double a, double b) {
    const auto ordered = [](double v) {
        const std::int64_t bits = static_cast<std::int64_t>(bitsOf(v));
        return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
    };
    const std::int64_t x = ordered(a);
    const std::int64_t y = ordered(b);
    return x > y ? std::uint64_t(x) - std::uint64_t(y) : std::uint64_t(y) - std::uint64_t(x);
}

testing::AssertionResult withinUlps(double got, double expected, std::uint64_t ulps) {
    if (std::isfinite(got) && ulpsBetween(got, expected) <= ulps) return testing::AssertionSuccess();
    return testing::AssertionFailure() << std::hexfloat << got << " is more than " << std::dec << ulps
                                       << " units in the last place from " << std::hexfloat << expected;
}

class OrvDynamicsDll : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(orvDynamicsDll().problem, ""); }

    // A body only this test uses: created, placed, and at rest after the one step that
    // takes up the placement (damping 0, half the point from the origin).
    std::int32_t restingBody(double x, double y, double group) const {
        const std::int32_t body = api.create(ORV_BODY);
        api.set(ORV_BODY, ORV_GROUP, body, group);
        api.set(ORV_BODY, ORV_X, body, x / 2);
        api.set(ORV_BODY, ORV_Y, body, y / 2);
        return body;
    }

    // No damping, no gravity: a step moves only what separation and links move.
    void stillWorld() const {
        api.factor(ORV_DAMPING, 0.0);
        api.factor(ORV_GRAVITY_STATE, -1.0);
        api.factor(ORV_GRAVITY_DIRECTION, -1.0);
        api.factor(ORV_GRAVITY, 0.0);
    }

    std::int32_t link(std::int32_t first, std::int32_t second, double length, double mode) const {
        const std::int32_t index = api.create(ORV_LINK);
        api.set(ORV_LINK, ORV_LINK_FIRST, index, first);
        api.set(ORV_LINK, ORV_LINK_SECOND, index, second);
        api.set(ORV_LINK, ORV_LINK_LENGTH, index, length);
        api.set(ORV_LINK, ORV_LINK_MODE, index, mode);
        return index;
    }

    double x(std::int32_t body) const { return api.get(ORV_BODY, ORV_X, body); }
    double y(std::int32_t body) const { return api.get(ORV_BODY, ORV_Y, body); }

    const PhysicsApi& api = orvDynamicsDll().api;
};

TEST_F(OrvDynamicsDll, NewRecordsReadTheirCreationValues) {
    const std::int32_t body = api.create(ORV_BODY);
    const std::int32_t link = api.create(ORV_LINK);
    ASSERT_GE(body, 0);
    ASSERT_GE(link, 0);
    EXPECT_EQ(x(body), 0.0);
    EXPECT_EQ(api.get(ORV_BODY, ORV_WEIGHT, body), 0.0);
    EXPECT_EQ(api.get(ORV_BODY, ORV_USER_VALUE, body), -1.0);
    EXPECT_EQ(api.get(ORV_BODY, 9, body), -1.0) << "id 9 reads the fallback field";
    EXPECT_EQ(api.get(ORV_LINK, ORV_LINK_FIRST, link), -1.0);
    EXPECT_EQ(api.get(ORV_LINK, ORV_LINK_LENGTH, link), 0.0);
    EXPECT_EQ(api.get(ORV_LINK, 0, link), -1.0) << "id 0 reads the fallback field";
    EXPECT_EQ(api.create(99), link + 1) << "kind 99 creates a link";
    EXPECT_EQ(api.create(ORV_BODY), body + 1) << "bodies are numbered apart from links";
}

TEST_F(OrvDynamicsDll, PreviousPositionAndVelocityAreFieldsOfTheirOwn) {
    const std::int32_t body = api.create(ORV_BODY);
    const std::int32_t properties[] = {ORV_PREVIOUS_X, ORV_PREVIOUS_Y, ORV_VELOCITY_X, ORV_VELOCITY_Y};
    for (std::int32_t property : properties) {
        EXPECT_EQ(api.get(ORV_BODY, property, body), 0.0) << property << " is 0 at creation";
    }
    api.set(ORV_BODY, ORV_USER_VALUE, body, 2.5);
    for (std::int32_t property : properties) {
        api.set(ORV_BODY, property, body, property + 0.25);
    }
    for (std::int32_t property : properties) {
        EXPECT_EQ(api.get(ORV_BODY, property, body), property + 0.25);
    }
    EXPECT_EQ(x(body), 0.0);
    EXPECT_EQ(api.get(ORV_BODY, ORV_USER_VALUE, body), 2.5);
    EXPECT_EQ(api.get(ORV_BODY, 22, body), 2.5) << "id 22 still reads the fallback field";
    EXPECT_EQ(api.get(ORV_BODY, 27, body), 2.5) << "id 27 still reads the fallback field";
    for (std::uint32_t index : indicesBeyond(body)) {
        EXPECT_TRUE(isQuietNaN(api.get(ORV_BODY, ORV_VELOCITY_Y, index)));
    }
}

// Placed at rest at (10, 20) and launched with velocity (3, -4), damping 0.5: it moves by the
// velocity, which is halved after the move. An unlaunched twin placed at rest stays.
TEST_F(OrvDynamicsDll, BodyPlacedAtRestStaysAndALaunchedOneMovesByItsVelocity) {
    stillWorld();
    api.factor(ORV_DAMPING, 0.5);
    const std::int32_t resting = api.create(ORV_BODY);
    const std::int32_t launched = api.create(ORV_BODY);
    for (std::int32_t body : {resting, launched}) {
        api.set(ORV_BODY, ORV_GROUP, body, 8.0 + body);  // a group of its own
        api.set(ORV_BODY, ORV_X, body, 10.0);
        api.set(ORV_BODY, ORV_Y, body, 20.0);
        api.set(ORV_BODY, ORV_PREVIOUS_X, body, 10.0);
        api.set(ORV_BODY, ORV_PREVIOUS_Y, body, 20.0);
    }
    api.set(ORV_BODY, ORV_VELOCITY_X, launched, 3.0);
    api.set(ORV_BODY, ORV_VELOCITY_Y, launched, -4.0);

    api.update();
    EXPECT_EQ(x(resting), 10.0);
    EXPECT_EQ(y(resting), 20.0);
    EXPECT_EQ(x(launched), 13.0);
    EXPECT_EQ(y(launched), 16.0);
    EXPECT_EQ(api.get(ORV_BODY, ORV_VELOCITY_X, launched), 1.5);
    EXPECT_EQ(api.get(ORV_BODY, ORV_PREVIOUS_Y, launched), 16.0);
    api.update();
    EXPECT_EQ(x(resting), 10.0);
    EXPECT_EQ(x(launched), 14.5);
    EXPECT_EQ(y(launched), 14.0);
}

TEST_F(OrvDynamicsDll, LinkIntegerFieldsTruncateTowardZeroAndSaturate) {
    const std::int32_t properties[] = {ORV_LINK_FIRST, ORV_LINK_SECOND, ORV_LINK_MODE};
    for (const LinkIntegerCase& c : linkIntegerCases) {
        SCOPED_TRACE(c.value);
        for (std::int32_t property : properties) {
            SCOPED_TRACE(property);
            const std::uint32_t link = api.create(ORV_LINK);
            api.set(ORV_LINK, property, link, 5.0);
            api.set(ORV_LINK, property, link, c.value);
            const double got = api.get(ORV_LINK, property, link);
            EXPECT_EQ(got, c.stored);
            EXPECT_FALSE(std::signbit(got) && got == 0.0) << "an integer has no negative zero";
        }
    }
}

TEST_F(OrvDynamicsDll, AnIndexThatNamesNoRecordIsIgnoredAndReadsAQuietNaN) {
    const std::int32_t body = api.create(ORV_BODY);
    const std::int32_t link = api.create(ORV_LINK);
    for (std::uint32_t index : indicesBeyond(body)) {
        SCOPED_TRACE(index);
        api.set(ORV_BODY, ORV_X, index, 5.0);
        EXPECT_TRUE(isQuietNaN(api.get(ORV_BODY, ORV_X, index)));
    }
    for (std::uint32_t index : indicesBeyond(link)) {
        SCOPED_TRACE(index);
        api.set(ORV_LINK, ORV_LINK_LENGTH, index, 5.0);
        EXPECT_TRUE(isQuietNaN(api.get(ORV_LINK, ORV_LINK_MODE, index)));
    }
    EXPECT_EQ(api.create(ORV_BODY), body + 1);
    EXPECT_EQ(x(body + 1), 0.0) << "the ignored set left the next body alone";
    EXPECT_EQ(api.create(ORV_LINK), link + 1);
    EXPECT_EQ(api.get(ORV_LINK, ORV_LINK_LENGTH, link + 1), 0.0)
        << "the ignored set left the next link alone";
}

TEST_F(OrvDynamicsDll, CollisionPairIsPushedApartAlongItsLine) {
    stillWorld();
    const std::int32_t a = restingBody(0.0, 0.0, 1.0);
    const std::int32_t b = restingBody(15.0, 0.0, 1.0);
    api.update();
    api.set(ORV_BODY, ORV_RADIUS, a, 10.0);
    api.set(ORV_BODY, ORV_RADIUS, b, 10.0);

    api.update();
    EXPECT_EQ(x(a), -5.0);
    EXPECT_EQ(x(b), 20.0);
    EXPECT_EQ(y(b), 0.0);
    api.update();
    EXPECT_EQ(x(a), -10.0) << "the push became velocity";
    EXPECT_EQ(x(b), 25.0);
}

TEST_F(OrvDynamicsDll, SelfPairAddsAndSubtractsTwiceTheRadius) {
    stillWorld();
    const std::int32_t self = restingBody(0.1, 0.3, 5.0);
    api.update();
    api.set(ORV_BODY, ORV_RADIUS, self, 10.0);

    api.update();
    EXPECT_EQ(x(self), (0.1 + 20.0) - 20.0);
    EXPECT_EQ(y(self), 0.3);
}

TEST_F(OrvDynamicsDll, LinksPutTheirBodiesTheirLengthApart) {
    struct Point {
        double x, y;  // length units
    };
    struct Case {
        const char* name;
        double mode;
        double group;         // a collision group of the case's own
        Point first, second;  // where the bodies rest before the step
        Point firstAfter, secondAfter;
        std::uint64_t firstUlps;  // 0 where no trig reaches the first body
    };
    const Case cases[] = {
        {"anchored: only the second body moves",
         ORV_LINK_ANCHORED,
         2.0,
         {0.0, 0.0},
         {3.0, 4.0},
         {0.0, 0.0},
         {6.0, 8.0},
         0},
        {"balanced: both move about their midpoint",
         ORV_LINK_BALANCED,
         3.0,
         {0.0, 100.0},
         {3.0, 104.0},
         {-1.5, 98.0},
         {4.5, 106.0},
         4},
    };
    stillWorld();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t first = restingBody(c.first.x, c.first.y, c.group);
        const std::int32_t second = restingBody(c.second.x, c.second.y, c.group);
        api.update();
        link(first, second, 10.0, c.mode);

        api.update();
        EXPECT_TRUE(withinUlps(x(first), c.firstAfter.x, c.firstUlps));
        EXPECT_TRUE(withinUlps(y(first), c.firstAfter.y, c.firstUlps));
        EXPECT_TRUE(withinUlps(x(second), c.secondAfter.x, 4));
        EXPECT_TRUE(withinUlps(y(second), c.secondAfter.y, 4));
    }
}

TEST_F(OrvDynamicsDll, ActiveLinkNamingNoBodyIsSkipped) {
    stillWorld();
    const std::int32_t body = restingBody(5.0, 10.0, 6.0);
    api.update();
    link(-1, 1000000, 10.0, ORV_LINK_ANCHORED);

    api.update();
    EXPECT_EQ(x(body), 5.0);
    EXPECT_EQ(y(body), 10.0);
}

TEST_F(OrvDynamicsDll, GravityMovesByWeightTimesGravityOverAThousand) {
    stillWorld();
    const std::int32_t falling = restingBody(5.0, 10.0, 4.0);
    api.update();
    api.set(ORV_BODY, ORV_WEIGHT, falling, 2.0);
    api.factor(ORV_GRAVITY_STATE, ORV_GRAVITY_ON);
    api.factor(ORV_GRAVITY_DIRECTION, ORV_GRAVITY_DOWN);
    api.factor(ORV_GRAVITY, 500.0);

    api.update();
    EXPECT_EQ(y(falling), 11.0);
    api.update();
    EXPECT_EQ(y(falling), 13.0) << "the fall became velocity";
    EXPECT_EQ(x(falling), 5.0);
}

}  // namespace
