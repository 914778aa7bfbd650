// OrvDynamics.dll loaded at run time by the names of its exports, as a foreign caller would,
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
#include "record_fields.h"
#include "special_values.h"
#include "unknown_property_ids.h"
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

TEST_F(OrvDynamicsDll, UnknownPropertyIdsNameNoField) {
    expectUnknownPropertyIdsNameNoField(api);
}

// Zero at creation, and across the boundary bit for bit: a signed zero, a subnormal, an
// infinity and a quiet NaN's payload. Written back to the marked values, the body reads as
// marked: the writes reached no property.
TEST_F(OrvDynamicsDll, MotionIsZeroAtCreationAndStoredExactly) {
    expectBody(api, api.create(ORV_BODY), newBodyFields);
    const std::uint32_t body = markedBody(api);
    const double values[] = {-0.0, std::numeric_limits<double>::denorm_min(), -inf,
                             fromBits(0x7ff8000000001234ull)};
    api.setMotion(body, values[0], values[1], values[2], values[3]);
    const std::int32_t fields[] = {ORV_MOTION_PREVIOUS_X, ORV_MOTION_PREVIOUS_Y, ORV_MOTION_VELOCITY_X,
                                   ORV_MOTION_VELOCITY_Y};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(bitsOf(api.getMotion(fields[i], body)), bitsOf(values[i])) << "motion field " << fields[i];
    }
    const BodyFields& m = markedBodyFields;
    api.setMotion(body, m.previousX, m.previousY, m.velocityX, m.velocityY);
    expectBody(api, body, markedBodyFields);
}

TEST_F(OrvDynamicsDll, MotionOfNoBodyOrOfNoFieldIsIgnoredAndReadsAQuietNaN) {
    const std::uint32_t body = markedBody(api);
    for (std::uint32_t index : indicesBeyond(body)) {
        SCOPED_TRACE(index);
        api.setMotion(index, 9.0, 9.0, 9.0, 9.0);
        EXPECT_TRUE(isQuietNaN(api.getMotion(ORV_MOTION_VELOCITY_Y, index)));
    }
    expectBody(api, body, markedBodyFields);
    const std::uint32_t next = api.create(ORV_BODY);
    EXPECT_EQ(next, body + 1);
    expectBody(api, next, newBodyFields);
    for (std::int32_t field : {-1, 4, 23, int32Min, int32Max}) {
        EXPECT_TRUE(isQuietNaN(api.getMotion(field, body))) << "field " << field;
    }
}

TEST_F(OrvDynamicsDll, FactorsReadBackAsStoredAndOtherIdsReadAQuietNaN) {
    const struct {
        std::int32_t id;
        double value;
    } factors[] = {{ORV_DAMPING, 0.75},
                   {ORV_GRAVITY_STATE, -0.0},
                   {ORV_GRAVITY_DIRECTION, 15.5},
                   {ORV_GRAVITY, fromBits(0x7ff8000000004321ull)}};
    for (const auto& f : factors) {
        api.factor(f.id, f.value);
    }
    for (const auto& f : factors) {
        EXPECT_EQ(bitsOf(api.getFactor(f.id)), bitsOf(f.value)) << "factor " << f.id;
    }
    for (std::int32_t id : {0, 4, 6, 7, 11, 15, 17, -1, int32Min, int32Max}) {
        EXPECT_TRUE(isQuietNaN(api.getFactor(id))) << "id " << id;
    }
}

// Motion written at the body's own position takes effect in the next step: the step takes no
// displacement (position and previous position agree), so the velocity is kept, the body moves
// by exactly that velocity, which is then halved (damping 0.5), and the position after the move
// is saved as the previous one. Velocity 0 leaves the body at rest. Every sum is exact.
TEST_F(OrvDynamicsDll, MotionTakesEffectInTheNextStep) {
    struct Point {
        double x, y;  // length units, or length units per step for a velocity
    };
    const struct {
        const char* name;
        Point velocity;  // written with SetMotion at (10, 20)
        Point afterOne;  // (10, 20) + velocity
        Point afterTwo;  // afterOne + velocity / 2
    } cases[] = {
        {"at rest", {0.0, 0.0}, {10.0, 20.0}, {10.0, 20.0}},
        {"launched", {3.0, -4.0}, {13.0, 16.0}, {14.5, 14.0}},
        {"launched gently", {-0.25, 0.125}, {9.75, 20.125}, {9.625, 20.1875}},
        {"launched far", {1e6, -2e6}, {1000010.0, -1999980.0}, {1500010.0, -2999980.0}},
    };
    stillWorld();
    api.factor(ORV_DAMPING, 0.5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int32_t body = api.create(ORV_BODY);
        api.set(ORV_BODY, ORV_GROUP, body, 0.25 + body);  // a group of its own
        api.set(ORV_BODY, ORV_X, body, 10.0);
        api.set(ORV_BODY, ORV_Y, body, 20.0);
        api.setMotion(body, 10.0, 20.0, c.velocity.x, c.velocity.y);

        api.update();
        EXPECT_EQ(x(body), c.afterOne.x);
        EXPECT_EQ(y(body), c.afterOne.y);
        EXPECT_EQ(api.getMotion(ORV_MOTION_PREVIOUS_X, body), c.afterOne.x);
        EXPECT_EQ(api.getMotion(ORV_MOTION_PREVIOUS_Y, body), c.afterOne.y);
        EXPECT_EQ(api.getMotion(ORV_MOTION_VELOCITY_X, body), c.velocity.x * 0.5);
        EXPECT_EQ(api.getMotion(ORV_MOTION_VELOCITY_Y, body), c.velocity.y * 0.5);
        api.update();
        EXPECT_EQ(x(body), c.afterTwo.x);
        EXPECT_EQ(y(body), c.afterTwo.y);
    }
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
