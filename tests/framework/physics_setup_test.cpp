// The physics world's set-up, seen through what its factors do to a body at rest of weight
// 100 in two steps. The factors cannot be read back; the step's rule gives, from y0:
//   step 1: no displacement, no velocity; gravity moves it to y1 = (100 x gravity) / 1000 + y0;
//   step 2: it takes up y1 - y0 as velocity, moves by it and by gravity again,
//           y2 = (100 x gravity) / 1000 + ((y1 - y0) + y1), and keeps (y1 - y0) x damping.
#include "framework/physics_setup.h"

#include <cstdint>
#include <ostream>
#include <string>

#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "framework/body_at_rest.h"

namespace {

struct SetupCase {
    const char* name;
    bool usual;      // 0 or 1: set up with the defaults, else with the two values below
    double damping;  // velocity multiplier per step
    double gravity;  // gravity's strength
    double group;    // a collision group of the case's own, in a world shared by every test
};

void PrintTo(const SetupCase& c, std::ostream* out) {
    *out << c.name;
}

class PhysicsSetupTest : public ::testing::TestWithParam<SetupCase> {};

INSTANTIATE_TEST_SUITE_P(Factors, PhysicsSetupTest,
                         ::testing::Values(SetupCase{"usual", true, 0.9, 9.81, 201.0},
                                           SetupCase{"given", false, 0.5, 100.0, 202.0}),
                         [](const ::testing::TestParamInfo<SetupCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(PhysicsSetupTest, DampsAndPullsDownward) {
    const SetupCase& c = GetParam();
    // Gravity off first, so that it acts below only if the set-up switches it on.
    orvPhysicsFactor(ORV_GRAVITY_STATE, -1.0);
    orvPhysicsFactor(ORV_GRAVITY_DIRECTION, -1.0);
    if (c.usual) {
        setUpPhysics();
    } else {
        setUpPhysics(c.damping, c.gravity);
    }
    const double y0 = 0.0;
    const std::int32_t body = createBodyAtRest(5000.0 + 100.0 * c.group, y0, 5.0, 100.0, c.group);
    const auto index = static_cast<std::uint32_t>(body);

    orvPhysicsUpdate();
    const double y1 = (100.0 * c.gravity) / 1000.0 + y0;
    EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_Y, index), y1);

    orvPhysicsUpdate();
    EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_Y, index), (100.0 * c.gravity) / 1000.0 + ((y1 - y0) + y1));
    EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_VELOCITY_Y, index), (y1 - y0) * c.damping);
    EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_X, index), 5000.0 + 100.0 * c.group) << "straight down";
}

}  // namespace
