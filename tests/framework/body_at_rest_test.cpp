// Bodies placed at rest, against the real physics library. Its world only grows within the
// process, so each test makes its own bodies, far from the others and in a collision group of
// its own, and sets the factors it relies on.
#include "framework/body_at_rest.h"

#include <cstdint>

#include <OrvDynamics.h>
#include <gtest/gtest.h>

namespace {

double get(std::int32_t body, std::int32_t property) {
    return orvPhysicsGet(ORV_BODY, property, static_cast<std::uint32_t>(body));
}

void expectAtRestAt(std::int32_t body, double x, double y) {
    EXPECT_EQ(get(body, ORV_X), x);
    EXPECT_EQ(get(body, ORV_Y), y);
    EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_PREVIOUS_X, static_cast<std::uint32_t>(body)), x)
        << "no displacement for the next step to take up";
    EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_PREVIOUS_Y, static_cast<std::uint32_t>(body)), y);
    EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_VELOCITY_X, static_cast<std::uint32_t>(body)), 0.0);
    EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_VELOCITY_Y, static_cast<std::uint32_t>(body)), 0.0);
}

void gravityOff() {
    orvPhysicsFactor(ORV_GRAVITY_STATE, -1.0);
    orvPhysicsFactor(ORV_DAMPING, 0.9);
}

TEST(BodyAtRest, IsCreatedWithItsSizeWeightAndGroupAtItsPlace) {
    const std::int32_t body = createBodyAtRest(1030.0, 40.0, 5.0, 2.0, 101.0);
    const std::int32_t next = createBodyAtRest(1060.0, 40.0, 6.0, 3.0);

    ASSERT_GE(body, 0);
    EXPECT_EQ(next, body + 1) << "the library's next index";
    expectAtRestAt(body, 1030.0, 40.0);
    EXPECT_EQ(get(body, ORV_RADIUS), 5.0);
    EXPECT_EQ(get(body, ORV_WEIGHT), 2.0);
    EXPECT_EQ(get(body, ORV_GROUP), 101.0);
    expectAtRestAt(next, 1060.0, 40.0);
    EXPECT_EQ(get(next, ORV_GROUP), 0.0) << "the group every body has unless set";
}

// Nothing acts on it but gravity: weight x gravity / 1000 down in the first step, no more.
TEST(BodyAtRest, FallsByGravityAloneInItsFirstStep) {
    orvPhysicsFactor(ORV_DAMPING, 0.9);
    orvPhysicsFactor(ORV_GRAVITY_STATE, ORV_GRAVITY_ON);
    orvPhysicsFactor(ORV_GRAVITY_DIRECTION, ORV_GRAVITY_DOWN);
    orvPhysicsFactor(ORV_GRAVITY, 9.81);
    const std::int32_t body = createBodyAtRest(2000.0, 300.0, 5.0, 100.0, 102.0);

    orvPhysicsUpdate();

    EXPECT_EQ(get(body, ORV_X), 2000.0);
    EXPECT_EQ(get(body, ORV_Y), (100.0 * 9.81) / 1000.0 + 300.0);
    EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_VELOCITY_X, static_cast<std::uint32_t>(body)), 0.0);
    EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_VELOCITY_Y, static_cast<std::uint32_t>(body)), 0.0);
}

TEST(BodyAtRest, PlacedAgainAMovingBodyStops) {
    gravityOff();
    const std::int32_t body = createBodyAtRest(3000.0, 300.0, 5.0, 100.0, 103.0);
    orvPhysicsSet(ORV_BODY, ORV_X, static_cast<std::uint32_t>(body), 3010.0);
    orvPhysicsSet(ORV_BODY, ORV_Y, static_cast<std::uint32_t>(body), 320.0);
    orvPhysicsUpdate();  // takes up the (10, 20) moved: on to (3020, 340), velocity (10, 20) x 0.9
    ASSERT_EQ(get(body, ORV_X), 3020.0);
    ASSERT_EQ(get(body, ORV_Y), 340.0);
    ASSERT_EQ(orvPhysicsGetMotion(ORV_MOTION_VELOCITY_X, static_cast<std::uint32_t>(body)), 10.0 * 0.9);
    ASSERT_EQ(orvPhysicsGetMotion(ORV_MOTION_VELOCITY_Y, static_cast<std::uint32_t>(body)), 20.0 * 0.9);

    placeAtRest(body, 3100.0, 400.0);
    expectAtRestAt(body, 3100.0, 400.0);
    orvPhysicsUpdate();
    expectAtRestAt(body, 3100.0, 400.0);
}

}  // namespace
