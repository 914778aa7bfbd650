// The world as the library's load builds it: nothing has created a record, called
// orvPhysicsInitialize or set a factor. The stages depend on one another, so they form one
// test.
#include <cmath>

#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "fresh_world.h"

namespace {

using WorldLifecycle = FreshWorld;

TEST_F(WorldLifecycle, FromLoadWithoutInitialize) {
    // Empty: a step has nothing to act on, and no index names a record.
    orvPhysicsUpdate();
    EXPECT_TRUE(std::isnan(orvPhysicsGet(ORV_BODY, ORV_X, 0)));
    EXPECT_TRUE(std::isnan(orvPhysicsGet(ORV_LINK, ORV_LINK_MODE, 0)));

    // Active links but no bodies: the step skips them (the sanitizer build would see a read
    // outside the empty body array).
    ASSERT_EQ(orvPhysicsCreate(ORV_LINK), 0);
    orvPhysicsSet(ORV_LINK, ORV_LINK_FIRST, 0, 0.0);
    orvPhysicsSet(ORV_LINK, ORV_LINK_SECOND, 0, 1.0);
    orvPhysicsSet(ORV_LINK, ORV_LINK_MODE, 0, ORV_LINK_BALANCED);
    ASSERT_EQ(orvPhysicsCreate(ORV_LINK), 1);
    orvPhysicsSet(ORV_LINK, ORV_LINK_SECOND, 1, 0.0);
    orvPhysicsSet(ORV_LINK, ORV_LINK_MODE, 1, ORV_LINK_ANCHORED);  // first stays -1
    orvPhysicsUpdate();
    orvPhysicsUpdate();

    // Bodies are numbered from 0, independently of the links, and need no initialize.
    ASSERT_EQ(orvPhysicsCreate(ORV_BODY), 0);
    ASSERT_EQ(orvPhysicsCreate(ORV_BODY), 1);
    EXPECT_EQ(orvPhysicsCreate(ORV_LINK), 2);

    // Now link 0 names two bodies and acts: both are placed at (2, 0) and (6, 0), the first
    // step doubles each offset from the origin, and the balanced link of length 0 puts both
    // on their midpoint. Link 1 still names body -1 and is skipped.
    orvPhysicsSet(ORV_BODY, ORV_X, 0, 2.0);
    orvPhysicsSet(ORV_BODY, ORV_X, 1, 6.0);
    orvPhysicsUpdate();
    EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_X, 0), 8.0);
    EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_X, 1), 8.0);
    orvPhysicsSet(ORV_LINK, ORV_LINK_MODE, 0, -1.0);

    // The factors start with damping 0 and gravity off: ORV_GRAVITY alone moves nothing, and
    // the state and the direction are both needed.
    orvPhysicsSet(ORV_BODY, ORV_WEIGHT, 0, 2.0);
    orvPhysicsFactor(ORV_GRAVITY, 500.0);
    orvPhysicsUpdate();  // takes up the link's last move
    const double x = orvPhysicsGet(ORV_BODY, ORV_X, 0);
    const double y = orvPhysicsGet(ORV_BODY, ORV_Y, 0);
    orvPhysicsUpdate();
    EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_X, 0), x);  // damping 0 stopped it
    EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_Y, 0), y);
    orvPhysicsFactor(ORV_GRAVITY_STATE, ORV_GRAVITY_ON);
    orvPhysicsUpdate();
    EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_Y, 0), y);
    orvPhysicsFactor(ORV_GRAVITY_DIRECTION, ORV_GRAVITY_DOWN);
    orvPhysicsUpdate();
    EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_Y, 0), y + 1.0);

    // A late initialize keeps every record, value and count.
    orvPhysicsSet(ORV_BODY, ORV_USER_VALUE, 1, 4.25);
    const double x1 = orvPhysicsGet(ORV_BODY, ORV_X, 1);
    orvPhysicsInitialize();
    EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_X, 1), x1);
    EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_USER_VALUE, 1), 4.25);
    EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_SECOND, 0), 1.0);
    EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_MODE, 1), ORV_LINK_ANCHORED);
    EXPECT_EQ(orvPhysicsCreate(ORV_BODY), 2);
    EXPECT_EQ(orvPhysicsCreate(ORV_LINK), 3);
}

}  // namespace
