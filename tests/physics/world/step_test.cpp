// The step through the exports: each phase, both link modes, gravity, NaN and infinite
// values, and the links that name no body. Every test, and every case of a table, starts
// from an empty world with the factors at their initial values.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <vector>

#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "fresh_world.h"
#include "reference_step.h"
#include "special_values.h"

namespace {

Point positionOf(std::uint32_t body) {
    return {orvPhysicsGet(ORV_BODY, ORV_X, body), orvPhysicsGet(ORV_BODY, ORV_Y, body)};
}

void place(std::uint32_t body, Point point) {
    orvPhysicsSet(ORV_BODY, ORV_X, body, point.x);
    orvPhysicsSet(ORV_BODY, ORV_Y, body, point.y);
}

void setBody(std::uint32_t body, std::int32_t property, double value) {
    orvPhysicsSet(ORV_BODY, property, body, value);
}

// Exact equality, with a NaN equal to any NaN.
testing::AssertionResult sameValue(double got, double expected) {
    if (got == expected || (std::isnan(got) && std::isnan(expected))) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << got << " is not " << expected;
}

void expectAt(std::uint32_t body, Point expected) {
    const Point got = positionOf(body);
    EXPECT_TRUE(sameValue(got.x, expected.x)) << "x of body " << body;
    EXPECT_TRUE(sameValue(got.y, expected.y)) << "y of body " << body;
}

// For values given as round figures that the step reaches only through atan2, cos and sin:
// within 4 units in the last place. Exact checks of such results compare with the reference
// evaluation instead.
void expectNear(std::uint32_t body, Point expected) {
    const Point got = positionOf(body);
    EXPECT_DOUBLE_EQ(got.x, expected.x) << "x of body " << body;
    EXPECT_DOUBLE_EQ(got.y, expected.y) << "y of body " << body;
}

void setFactors(double damping, double gravityState, double gravityDirection, double gravity) {
    orvPhysicsFactor(ORV_DAMPING, damping);
    orvPhysicsFactor(ORV_GRAVITY_STATE, gravityState);
    orvPhysicsFactor(ORV_GRAVITY_DIRECTION, gravityDirection);
    orvPhysicsFactor(ORV_GRAVITY, gravity);
}

class PhysicsStep : public FreshWorld {
protected:
    // Bodies at rest at the given points: velocity 0, previous position equal to the
    // position, radius and weight 0, in the test's group. A new body's first step takes its
    // whole offset from the origin as displacement, so each starts at half its point and one
    // step with damping 0 leaves it on the point, at rest. Call it before setting damping,
    // gravity, radii or links.
    std::vector<std::uint32_t> restingBodies(std::initializer_list<Point> points) {
        std::vector<std::uint32_t> bodies;
        for (const Point& point : points) {
            const std::int32_t body = orvPhysicsCreate(ORV_BODY);
            setBody(body, ORV_GROUP, group);
            place(body, {point.x / 2, point.y / 2});
            bodies.push_back(body);
        }
        orvPhysicsUpdate();
        auto point = points.begin();
        for (std::uint32_t body : bodies) {
            expectAt(body, *point++);
        }
        return bodies;
    }

    std::uint32_t addLink(double first, double second, double mode, double length) {
        const std::int32_t link = orvPhysicsCreate(ORV_LINK);
        orvPhysicsSet(ORV_LINK, ORV_LINK_FIRST, link, first);
        orvPhysicsSet(ORV_LINK, ORV_LINK_SECOND, link, second);
        orvPhysicsSet(ORV_LINK, ORV_LINK_LENGTH, link, length);
        orvPhysicsSet(ORV_LINK, ORV_LINK_MODE, link, mode);
        links.push_back(link);
        return link;
    }

    // An empty world again, for each case of a table.
    void startAfresh() {
        resetPhysicsWorld();
        links.clear();
    }

    void deactivateLinks() {
        for (std::uint32_t link : links) {
            orvPhysicsSet(ORV_LINK, ORV_LINK_MODE, link, -1.0);
        }
        links.clear();
    }

    const double group = 3.0;          // the collision group of the bodies a test makes
    std::vector<std::uint32_t> links;  // links the test made
};

// --- integration and position save ---------------------------------------------------------

TEST_F(PhysicsStep, BodyAtRestTouchingNothingStaysPut) {
    const auto bodies = restingBodies({{12.0, -7.0}, {40.25, 3.0}});
    setBody(bodies[0], ORV_RADIUS, 5.0);
    setBody(bodies[1], ORV_WEIGHT, 3.0);
    for (int step = 0; step < 3; ++step) {
        orvPhysicsUpdate();
        expectAt(bodies[0], {12.0, -7.0});
        expectAt(bodies[1], {40.25, 3.0});
    }
}

TEST_F(PhysicsStep, NewBodyPlacedBeforeItsFirstStepMovesToTwiceItsOffset) {
    const std::int32_t body = orvPhysicsCreate(ORV_BODY);
    setBody(body, ORV_GROUP, group);
    place(body, {7.5, -3.0});
    orvPhysicsUpdate();
    expectAt(body, {15.0, -6.0});
}

// --- previous position and velocity, set by the caller --------------------------------------

struct Motion {
    Point position;
    Point previous;
    Point velocity;
};

void expectMotion(std::uint32_t body, const Motion& expected) {
    expectAt(body, expected.position);
    EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_PREVIOUS_X, body), expected.previous.x);
    EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_PREVIOUS_Y, body), expected.previous.y);
    EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_VELOCITY_X, body), expected.velocity.x);
    EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_VELOCITY_Y, body), expected.velocity.y);
}

void setMotion(std::uint32_t body, const Motion& motion) {
    place(body, motion.position);
    orvPhysicsSetMotion(body, motion.previous.x, motion.previous.y, motion.velocity.x, motion.velocity.y);
}

TEST_F(PhysicsStep, NewBodyWithItsPreviousPositionSetToItsPositionStaysAtRest) {
    const std::int32_t body = orvPhysicsCreate(ORV_BODY);
    setBody(body, ORV_GROUP, group);
    place(body, {7.5, -3.0});
    orvPhysicsSetMotion(body, 7.5, -3.0, 0.0, 0.0);
    orvPhysicsFactor(ORV_DAMPING, 0.9);
    for (int step = 0; step < 4; ++step) {
        orvPhysicsUpdate();
        expectMotion(body, {{7.5, -3.0}, {7.5, -3.0}, {0.0, 0.0}});
    }
}

// Placed at rest at (10, 20) and launched with velocity (3, -4), damping 0.5: no displacement,
// so the velocity is kept, the body moves by it, and it is halved after the move.
TEST_F(PhysicsStep, LaunchedBodyMovesByItsVelocity) {
    const std::int32_t body = orvPhysicsCreate(ORV_BODY);
    setBody(body, ORV_GROUP, group);
    setMotion(body, {{10.0, 20.0}, {10.0, 20.0}, {3.0, -4.0}});
    orvPhysicsFactor(ORV_DAMPING, 0.5);
    orvPhysicsUpdate();
    expectMotion(body, {{13.0, 16.0}, {13.0, 16.0}, {1.5, -2.0}});
    orvPhysicsUpdate();
    expectMotion(body, {{14.5, 14.0}, {14.5, 14.0}, {0.75, -1.0}});
}

// Velocity (1, 0) and a displacement of (10, 0) from the previous position: the displacement
// is the longer, so it is added to the velocity, and the body moves by 11.
TEST_F(PhysicsStep, ADisplacementLongerThanTheSetVelocityIsAddedToIt) {
    const std::int32_t body = orvPhysicsCreate(ORV_BODY);
    setBody(body, ORV_GROUP, group);
    setMotion(body, {{30.0, 5.0}, {20.0, 5.0}, {1.0, 0.0}});
    orvPhysicsFactor(ORV_DAMPING, 1.0);
    orvPhysicsUpdate();
    expectMotion(body, {{41.0, 5.0}, {41.0, 5.0}, {11.0, 0.0}});
}

// Gravity's move (weight 2, gravity 500: 1 per step) comes after the position save, so the
// previous position reads where integration left the body, and the velocity takes the move
// up one step later.
TEST_F(PhysicsStep, PreviousPositionReadsWhereIntegrationLeftTheBody) {
    const std::int32_t body = orvPhysicsCreate(ORV_BODY);
    setBody(body, ORV_GROUP, group);
    setBody(body, ORV_WEIGHT, 2.0);
    setMotion(body, {{100.0, 50.0}, {100.0, 50.0}, {0.0, 0.0}});
    setFactors(0.5, ORV_GRAVITY_ON, ORV_GRAVITY_DOWN, 500.0);
    orvPhysicsUpdate();
    expectMotion(body, {{100.0, 51.0}, {100.0, 50.0}, {0.0, 0.0}});
    orvPhysicsUpdate();
    expectMotion(body, {{100.0, 53.0}, {100.0, 52.0}, {0.0, 0.5}});
}

// The caller moves a body at rest; with damping 0.5 the next step moves it by the same
// displacement again (velocity first, damping after the move), and each later step by half
// the one before. Every coordinate is exact.
class CallerMove : public PhysicsStep, public testing::WithParamInterface<Point> {};

TEST_P(CallerMove, IsTakenUpAsVelocityAndThenDamped) {
    const Point move = GetParam();
    const std::uint32_t body = restingBodies({{100.0, 50.0}})[0];
    orvPhysicsFactor(ORV_DAMPING, 0.5);
    place(body, {100.0 + move.x, 50.0 + move.y});
    orvPhysicsUpdate();
    expectAt(body, {100.0 + 2 * move.x, 50.0 + 2 * move.y});
    orvPhysicsUpdate();
    expectAt(body, {100.0 + 2.5 * move.x, 50.0 + 2.5 * move.y});
    orvPhysicsUpdate();
    expectAt(body, {100.0 + 2.75 * move.x, 50.0 + 2.75 * move.y});
}

INSTANTIATE_TEST_SUITE_P(PhysicsStep, CallerMove,
                         testing::Values(Point{10.0, 0.0}, Point{0.0, 10.0}, Point{0.0, -8.0},
                                         Point{6.0, -8.0}));

TEST_F(PhysicsStep, DampingZeroStopsTheBodyAtTheEndOfEveryStep) {
    const std::uint32_t body = restingBodies({{100.0, 50.0}})[0];
    place(body, {110.0, 50.0});
    orvPhysicsUpdate();
    expectAt(body, {120.0, 50.0});
    orvPhysicsUpdate();
    expectAt(body, {120.0, 50.0});
}

// A body moving with velocity (3, 4), length 5, is displaced by the caller; the velocity
// takes the displacement up only when the displacement is strictly longer.
struct TakeUpCase {
    const char* name;     // what the case shows
    Point move;           // length units: caller's displacement before the step
    Point moved;          // length units: position after the step
    Point velocityAfter;  // length units per step
};

void PrintTo(const TakeUpCase& c, std::ostream* out) {
    *out << c.name;
}

class VelocityTakeUp : public PhysicsStep, public testing::WithParamInterface<TakeUpCase> {};

TEST_P(VelocityTakeUp, OnlyALongerDisplacementChangesTheVelocity) {
    const TakeUpCase& c = GetParam();
    const std::uint32_t body = restingBodies({{100.0, 50.0}})[0];
    orvPhysicsFactor(ORV_DAMPING, 1.0);
    place(body, {103.0, 54.0});
    orvPhysicsUpdate();
    expectAt(body, {106.0, 58.0});

    place(body, {106.0 + c.move.x, 58.0 + c.move.y});
    orvPhysicsUpdate();
    expectAt(body, c.moved);
    // With damping 1 the next step shows the velocity unchanged.
    orvPhysicsUpdate();
    expectAt(body, {c.moved.x + c.velocityAfter.x, c.moved.y + c.velocityAfter.y});
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsStep, VelocityTakeUp,
    testing::Values(
        TakeUpCase{"equal_length_is_not_longer", {5.0, 0.0}, {114.0, 62.0}, {3.0, 4.0}},
        TakeUpCase{"shorter_is_ignored", {1.0, -1.0}, {110.0, 61.0}, {3.0, 4.0}},
        TakeUpCase{"no_move_keeps_velocity", {0.0, 0.0}, {109.0, 62.0}, {3.0, 4.0}},
        TakeUpCase{"longer_is_added_whatever_its_direction", {-6.0, 0.0}, {97.0, 62.0}, {-3.0, 4.0}},
        TakeUpCase{"longer_along_y", {0.0, 8.0}, {109.0, 78.0}, {3.0, 12.0}},
        // dispLen is NaN, so the comparison is false and the velocity stays (3, 4).
        TakeUpCase{"nan_displacement_never_starts_take_up", {nan, 100.0}, {nan, 162.0}, {3.0, 4.0}},
        // dispLen is infinite and longer: the finite y takes up its +10 as well.
        TakeUpCase{"infinite_displacement_is_longer", {inf, 10.0}, {inf, 82.0}, {inf, 14.0}}),
    [](const testing::TestParamInfo<TakeUpCase>& info) { return std::string(info.param.name); });

// --- separation ------------------------------------------------------------------------------

TEST_F(PhysicsStep, OverlappingPairSeparatesAndTheVelocityFollowsOneStepLater) {
    const auto bodies = restingBodies({{0.0, 0.0}, {15.0, 0.0}});
    setBody(bodies[0], ORV_RADIUS, 10.0);
    setBody(bodies[1], ORV_RADIUS, 10.0);
    orvPhysicsUpdate();
    expectAt(bodies[0], {-5.0, 0.0});
    expectAt(bodies[1], {20.0, 0.0});
    orvPhysicsUpdate();
    expectAt(bodies[0], {-10.0, 0.0});
    expectAt(bodies[1], {25.0, 0.0});
    for (int step = 0; step < 2; ++step) {
        orvPhysicsUpdate();
        expectAt(bodies[0], {-10.0, 0.0});
        expectAt(bodies[1], {25.0, 0.0});
    }
}

TEST_F(PhysicsStep, PairsThatMustNotBePushed) {
    const struct {
        const char* name;
        Point a;         // length units
        double radiusA;  // length units
        double groupA;   // added to this test's group; NaN for a NaN group
        Point b;         // length units
        double radiusB;  // length units
        double groupB;   // added to this test's group; NaN for a NaN group
    } cases[] = {
        {"exactly touching", {0.0, 0.0}, 10.0, 0.0, {20.0, 0.0}, 10.0, 0.0},
        {"different groups", {0.0, 0.0}, 10.0, 0.0, {5.0, 0.0}, 10.0, 0.5},
        {"radius sum zero", {0.0, 0.0}, 5.0, 0.0, {0.0, 0.0}, -5.0, 0.0},
        {"radius sum negative", {0.0, 0.0}, -1.0, 0.0, {1.0, 0.0}, -2.0, 0.0},
        {"both radii zero", {3.0, 0.0}, 0.0, 0.0, {3.0, 0.0}, 0.0, 0.0},
        {"NaN radius", {0.0, 0.0}, nan, 0.0, {5.0, 0.0}, 10.0, 0.0},
        {"NaN group on both", {0.0, 0.0}, 10.0, nan, {5.0, 0.0}, 10.0, nan},
        {"NaN position", {nan, 0.0}, 10.0, 0.0, {5.0, 0.0}, 10.0, 0.0},
        {"infinite position", {inf, 0.0}, 10.0, 0.0, {5.0, 0.0}, 10.0, 0.0},
        {"both infinite", {inf, 0.0}, 10.0, 0.0, {inf, 0.0}, 10.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        // Rest on the finite points; a NaN or infinite x is put in afterwards, and the step's
        // integration leaves it as it is (a NaN displacement is never taken up, and an
        // infinite one only adds infinity to infinity).
        const auto rest = [](Point p) { return std::isfinite(p.x) ? p : Point{0.0, p.y}; };
        const auto bodies = restingBodies({rest(c.a), rest(c.b)});
        const std::uint32_t a = bodies[0];
        const std::uint32_t b = bodies[1];
        place(a, c.a);
        place(b, c.b);
        setBody(a, ORV_RADIUS, c.radiusA);
        setBody(b, ORV_RADIUS, c.radiusB);
        setBody(a, ORV_GROUP, group + c.groupA);
        setBody(b, ORV_GROUP, group + c.groupB);
        orvPhysicsUpdate();
        expectAt(a, c.a);
        expectAt(b, c.b);
    }
}

std::uint64_t bitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST_F(PhysicsStep, ExactlyTouchingBodiesKeepEvenTheSignsOfTheirZeros) {
    // A push by an overlap of 0 would move nothing, yet -0 + 0 and -0 - (-0) are +0: only
    // the signs of zeros show whether the pair was pushed. Body 0, of radius 0 (its self-pair
    // never pushes), sits at (-0, -0) on the rim of body 1, of radius 20, centred 20 to its
    // left. Damping -0 leaves the point's velocity at -0 after the first step, so that the
    // next step's integration (velocity + position) keeps its -0 position as it is.
    orvPhysicsFactor(ORV_DAMPING, -0.0);
    const std::int32_t point = orvPhysicsCreate(ORV_BODY);
    const std::int32_t disc = orvPhysicsCreate(ORV_BODY);
    for (std::int32_t body : {point, disc}) {
        setBody(body, ORV_GROUP, group);
    }
    place(disc, {-10.0, 0.0});
    orvPhysicsUpdate();  // the disc takes up its offset and stands at (-20, 0)
    place(point, {-0.0, -0.0});
    place(disc, {-20.0, -0.0});
    setBody(disc, ORV_RADIUS, 20.0);

    orvPhysicsUpdate();

    EXPECT_EQ(bitsOf(positionOf(point).x), bitsOf(-0.0));
    EXPECT_EQ(bitsOf(positionOf(point).y), bitsOf(-0.0));
    // The disc's self-pair does push, by 40 and back along x: x = (-20 + 40) - 40, and
    // y = (0 x 40 + -0) - 40 x 0, which is +0.
    EXPECT_EQ(bitsOf(positionOf(disc).x), bitsOf(-20.0));
    EXPECT_EQ(bitsOf(positionOf(disc).y), bitsOf(0.0));
}

TEST_F(PhysicsStep, CoincidentBodiesSplitAlongXByTheirRadiusSum) {
    const auto bodies = restingBodies({{7.0, 3.0}, {7.0, 3.0}});
    setBody(bodies[0], ORV_RADIUS, 4.0);
    setBody(bodies[1], ORV_RADIUS, 6.0);
    orvPhysicsUpdate();
    expectAt(bodies[0], {-3.0, 3.0});  // the lower index, by -R
    expectAt(bodies[1], {17.0, 3.0});  // the higher index, by +R
}

TEST_F(PhysicsStep, SelfPairAddsAndSubtractsTwiceTheRadius) {
    const struct {
        double x;            // length units
        double radius;       // length units
        double groupOffset;  // NaN for a NaN group
        double expectedX;    // length units
    } cases[] = {
        {0.1, 10.0, 0.0, (0.1 + 20.0) - 20.0},
        // Here the order of the writes shows: body l (+ 20) before body j (- 20).
        {5.1, 10.0, 0.0, (5.1 + 20.0) - 20.0},
        {0.0, 10.0, 0.0, 0.0},
        {0.1, 0.0, 0.0, 0.1},
        {0.1, -10.0, 0.0, 0.1},
        {0.1, 10.0, nan, 0.1},
    };
    ASSERT_NE((0.1 + 20.0) - 20.0, 0.1) << "the first case must show the rounding";
    ASSERT_NE((5.1 + 20.0) - 20.0, (5.1 - 20.0) + 20.0) << "the second case must show the order";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "x " << c.x << " radius " << c.radius << " group " << c.groupOffset);
        startAfresh();
        const std::uint32_t body = restingBodies({{c.x, 0.3}})[0];
        setBody(body, ORV_RADIUS, c.radius);
        setBody(body, ORV_GROUP, group + c.groupOffset);
        orvPhysicsUpdate();
        expectAt(body, {c.expectedX, 0.3});
    }
}

TEST_F(PhysicsStep, EachPairIsMeasuredAfterTheEarlierPairsMoved) {
    // In index order A, B, C: A and B separate, which brings B into C; B and C then
    // separate too. Every push runs along +x, so the results are exact.
    const auto inOrder = restingBodies({{0.0, 0.0}, {15.0, 0.0}, {38.0, 0.0}});
    for (std::uint32_t body : inOrder) {
        setBody(body, ORV_RADIUS, 10.0);
    }
    orvPhysicsUpdate();
    expectAt(inOrder[0], {-5.0, 0.0});
    expectAt(inOrder[1], {18.0, 0.0});
    expectAt(inOrder[2], {40.0, 0.0});

    // The same bodies created in the order C, B, A: C is measured against the unmoved B
    // and stays, and B is pushed against A along -x.
    startAfresh();
    const auto reversed = restingBodies({{38.0, 0.0}, {15.0, 0.0}, {0.0, 0.0}});
    for (std::uint32_t body : reversed) {
        setBody(body, ORV_RADIUS, 10.0);
    }
    orvPhysicsUpdate();
    EXPECT_EQ(positionOf(reversed[0]).x, 38.0);
    EXPECT_DOUBLE_EQ(positionOf(reversed[1]).x, 20.0);
    EXPECT_DOUBLE_EQ(positionOf(reversed[2]).x, -5.0);
    EXPECT_NEAR(positionOf(reversed[2]).y, 0.0, 1e-12);
}

TEST_F(PhysicsStep, EveryOuterBodyMeetsEveryInnerBodyLowerIndicesIncluded) {
    // Radius 10 at x = 0, 35 and 22. Outer 0 overlaps only itself. Outer 1 is 35 from body 0
    // and 13 from body 2: overlap 7 along -x, so body 2 goes to 15 and body 1 to 42. Outer 2
    // then measures body 0 afresh, 15 away: overlap 5 along -x, so body 0 goes to -5 and
    // body 2 to 20; body 1 is 22 away by then. An inner loop that began at the outer index
    // would never measure (2, 0) and would leave 0, 42 and 15.
    // The angle pi through the round trip has a cosine of exactly -1, so every x is exact;
    // its sine is about 1.2e-16, and y moves by a few times that. The self-pairs leave the
    // whole-number x and every y as they are.
    const auto bodies = restingBodies({{0.0, 0.0}, {35.0, 0.0}, {22.0, 0.0}});
    for (std::uint32_t body : bodies) {
        setBody(body, ORV_RADIUS, 10.0);
    }
    Point p[] = {positionOf(bodies[0]), positionOf(bodies[1]), positionOf(bodies[2])};
    pushApart(p[1], p[2], 20.0);
    pushApart(p[2], p[0], 20.0);
    orvPhysicsUpdate();
    expectAt(bodies[0], {-5.0, p[0].y});
    expectAt(bodies[1], {42.0, p[1].y});
    expectAt(bodies[2], {20.0, p[2].y});
}

TEST_F(PhysicsStep, PushesAtAnAngleFollowTheFormulasExactly) {
    // Radius 10 at (0, 0), (8, 3) and (29, 7). Body 1 is pushed away from body 0, 8.5 apart,
    // into body 2: that pair, 21.4 apart at the start, is 10.3 apart when the loops reach it.
    // Every other pair of distinct bodies is more than 20 apart when it is measured. Each
    // body also meets itself, after its pairs with lower inner indices.
    const auto bodies = restingBodies({{0.0, 0.0}, {8.0, 3.0}, {29.0, 7.0}});
    for (std::uint32_t body : bodies) {
        setBody(body, ORV_RADIUS, 10.0);
    }
    Point p[] = {positionOf(bodies[0]), positionOf(bodies[1]), positionOf(bodies[2])};
    pushApart(p[0], p[0], 20.0);
    pushApart(p[0], p[1], 20.0);
    pushApart(p[1], p[1], 20.0);
    pushApart(p[1], p[2], 20.0);
    pushApart(p[2], p[2], 20.0);
    orvPhysicsUpdate();
    for (int i = 0; i < 3; ++i) {
        expectAt(bodies[i], p[i]);
    }
}

// --- links ---------------------------------------------------------------------------------

struct LinkCase {
    const char* name;
    double mode;    // link mode
    Point a;        // length units: first body before the step
    Point b;        // length units: second body before the step
    double length;  // length units
    Point aAfter;   // length units
    Point bAfter;   // length units
    bool exact;     // no rounding in atan2, cos or sin: the direction is +x
};

void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.name;
}

class LinkModes : public PhysicsStep, public testing::WithParamInterface<LinkCase> {};

TEST_P(LinkModes, MoveTheirBodiesToTheRestLength) {
    const LinkCase& c = GetParam();
    const auto bodies = restingBodies({c.a, c.b});
    addLink(bodies[0], bodies[1], c.mode, c.length);
    orvPhysicsUpdate();
    if (c.exact) {
        expectAt(bodies[0], c.aAfter);
        expectAt(bodies[1], c.bAfter);
    } else {
        expectNear(bodies[0], c.aAfter);
        expectNear(bodies[1], c.bAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsStep, LinkModes,
    testing::Values(
        LinkCase{"anchored", ORV_LINK_ANCHORED, {0, 0}, {3, 4}, 10, {0, 0}, {6, 8}, false},
        LinkCase{"balanced", ORV_LINK_BALANCED, {0, 0}, {3, 4}, 10, {-1.5, -2}, {4.5, 6}, false},
        LinkCase{"anchored_negative_length", ORV_LINK_ANCHORED, {0, 0}, {3, 4}, -10, {0, 0}, {-6, -8}, false},
        LinkCase{"anchored_along_x", ORV_LINK_ANCHORED, {0, 0}, {10, 0}, 4, {0, 0}, {4, 0}, true},
        LinkCase{"balanced_along_x", ORV_LINK_BALANCED, {0, 0}, {10, 0}, 4, {3, 0}, {7, 0}, true},
        // The bodies pass through each other: the direction is the one measured before any
        // write, so each lands on the far side of the other.
        LinkCase{"balanced_negative_length_past_each_other",
                 ORV_LINK_BALANCED,
                 {0, 0},
                 {10, 0},
                 -30,
                 {20, 0},
                 {-10, 0},
                 true},
        LinkCase{"anchored_negative_length_along_x",
                 ORV_LINK_ANCHORED,
                 {0, 0},
                 {10, 0},
                 -4,
                 {0, 0},
                 {-4, 0},
                 true},
        LinkCase{"anchored_length_zero", ORV_LINK_ANCHORED, {1, 2}, {4, 6}, 0, {1, 2}, {1, 2}, true},
        LinkCase{"balanced_length_zero", ORV_LINK_BALANCED, {1, 2}, {4, 6}, 0, {2.5, 4}, {2.5, 4}, true},
        LinkCase{"anchored_same_position", ORV_LINK_ANCHORED, {5, -2}, {5, -2}, 3, {5, -2}, {8, -2}, true},
        LinkCase{
            "balanced_same_position", ORV_LINK_BALANCED, {5, -2}, {5, -2}, 3, {3.5, -2}, {6.5, -2}, true}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// Links at angles that round in atan2, cos and sin, compared exactly with the reference
// evaluation of their formulas.
struct ExactLinkCase {
    const char* name;
    double mode;    // link mode
    Point a;        // length units: first body before the step
    Point b;        // length units: second body before the step
    double length;  // length units
};

void PrintTo(const ExactLinkCase& c, std::ostream* out) {
    *out << c.name;
}

class LinkModesExactly : public PhysicsStep, public testing::WithParamInterface<ExactLinkCase> {};

TEST_P(LinkModesExactly, FollowTheFormulasInTheirOrderAndGrouping) {
    const ExactLinkCase& c = GetParam();
    const auto bodies = restingBodies({c.a, c.b});
    addLink(bodies[0], bodies[1], c.mode, c.length);
    Point a = positionOf(bodies[0]);
    Point b = positionOf(bodies[1]);
    if (c.mode == ORV_LINK_ANCHORED) {
        b = anchoredLink(a, b, c.length);
    } else {
        balancedLink(a, b, c.length);
    }
    orvPhysicsUpdate();
    expectAt(bodies[0], a);
    expectAt(bodies[1], b);
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsStep, LinkModesExactly,
    testing::Values(
        ExactLinkCase{"anchored_first_quadrant", ORV_LINK_ANCHORED, {1, 2}, {4, 7}, 10},
        ExactLinkCase{"anchored_second_quadrant", ORV_LINK_ANCHORED, {3, -1}, {-5, 6}, 12.5},
        ExactLinkCase{
            "anchored_third_quadrant_negative_length", ORV_LINK_ANCHORED, {0.5, 0.25}, {-3, -8}, -6},
        ExactLinkCase{"balanced_first_quadrant", ORV_LINK_BALANCED, {1, 2}, {4, 7}, 10},
        ExactLinkCase{"balanced_second_quadrant", ORV_LINK_BALANCED, {3, -1}, {-5, 6}, 12.5},
        ExactLinkCase{
            "balanced_third_quadrant_negative_length", ORV_LINK_BALANCED, {0.5, 0.25}, {-3, -8}, -6}),
    [](const testing::TestParamInfo<ExactLinkCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsStep, LinkDirectionGoesThroughDegreesAndBack) {
    // Here the round trip changes where B lands in the last place: the cosine and sine of the
    // arc tangent itself would put it elsewhere.
    const auto bodies = restingBodies({{1.0, 2.0}, {4.0, 7.0}});
    addLink(bodies[0], bodies[1], ORV_LINK_ANCHORED, 7.0);
    const Point a = positionOf(bodies[0]);
    const Point b = positionOf(bodies[1]);
    const Point expected = anchoredLink(a, b, 7.0);
    const double angle = std::atan2(b.y - a.y, b.x - a.x);
    const Point withoutRoundTrip{a.x + std::cos(angle) * 7.0, a.y + std::sin(angle) * 7.0};
    ASSERT_TRUE(withoutRoundTrip.x != expected.x && withoutRoundTrip.y != expected.y)
        << "the case must show the round trip in both coordinates";
    orvPhysicsUpdate();
    expectAt(bodies[0], a);
    expectAt(bodies[1], expected);
}

TEST_F(PhysicsStep, LinkFromABodyToItselfMovesItAlongX) {
    const auto bodies = restingBodies({{2.0, 3.0}, {2.0, 30.0}});
    addLink(bodies[0], bodies[0], ORV_LINK_ANCHORED, 5.0);
    addLink(bodies[1], bodies[1], ORV_LINK_BALANCED, 5.0);
    orvPhysicsUpdate();
    expectAt(bodies[0], {7.0, 3.0});
    expectAt(bodies[1], {4.5, 30.0});
    // The next step takes that move up as displacement, and the link adds its own again.
    orvPhysicsUpdate();
    expectAt(bodies[0], {17.0, 3.0});
    expectAt(bodies[1], {9.5, 30.0});
}

TEST_F(PhysicsStep, LinksOfAnyOtherModeAreInert) {
    const double inertModes[] = {-1.0, 0.0, 19.0, 20.0, 23.0, ORV_BODY, int32Max, int32Min};
    for (double mode : inertModes) {
        SCOPED_TRACE(mode);
        startAfresh();
        const auto bodies = restingBodies({{0.0, 0.0}, {10.0, 0.0}});
        addLink(bodies[0], bodies[1], mode, 4.0);
        addLink(int32Min, -1.0, mode, 4.0);
        orvPhysicsUpdate();
        expectAt(bodies[0], {0.0, 0.0});
        expectAt(bodies[1], {10.0, 0.0});
    }
}

TEST_F(PhysicsStep, ActiveLinkNamingNoBodyIsSkippedAndTheOthersStillAct) {
    for (double mode : {double(ORV_LINK_ANCHORED), double(ORV_LINK_BALANCED)}) {
        startAfresh();
        const auto bodies = restingBodies({{0.0, 0.0}, {10.0, 0.0}, {20.0, 0.0}});
        const double a = bodies[0];
        const double next = bodies[2] + 1.0;  // no body has this index yet
        const struct {
            double first;
            double second;
        } badPairs[] = {{-1, a}, {a, -1}, {-1, -1}, {next, a}, {a, next}, {int32Max, a}, {a, int32Min}};
        for (const auto& bad : badPairs) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << mode << " first " << bad.first << " second " << bad.second);
            // Back on the points they rested on: no displacement for the step to take up.
            place(bodies[0], {0.0, 0.0});
            place(bodies[1], {10.0, 0.0});
            place(bodies[2], {20.0, 0.0});
            addLink(bodies[0], bodies[1], ORV_LINK_ANCHORED, 4.0);
            addLink(bad.first, bad.second, mode, 4.0);
            addLink(bodies[1], bodies[2], ORV_LINK_ANCHORED, 3.0);
            orvPhysicsUpdate();
            expectAt(bodies[0], {0.0, 0.0});
            expectAt(bodies[1], {4.0, 0.0});
            expectAt(bodies[2], {7.0, 0.0});
            deactivateLinks();
        }
    }
}

TEST_F(PhysicsStep, LaterLinksStartFromWhereEarlierLinksPutTheBody) {
    const auto bodies = restingBodies({{0.0, 0.0}, {10.0, 0.0}, {20.0, 0.0}});
    addLink(bodies[0], bodies[1], ORV_LINK_ANCHORED, 4.0);  // B to 4
    addLink(bodies[1], bodies[2], ORV_LINK_ANCHORED, 3.0);  // C to 3 past B's new place
    addLink(bodies[0], bodies[1], ORV_LINK_ANCHORED, 6.0);  // B to 6: the link to C is left short
    orvPhysicsUpdate();
    expectAt(bodies[0], {0.0, 0.0});
    expectAt(bodies[1], {6.0, 0.0});
    expectAt(bodies[2], {7.0, 0.0});
}

TEST_F(PhysicsStep, SeparationThenLinksThenGravity) {
    // Separation first: A and B separate to -5 and 20, then the link puts B 30 from A.
    const auto pair = restingBodies({{0.0, 0.0}, {15.0, 0.0}});
    setBody(pair[0], ORV_RADIUS, 10.0);
    setBody(pair[1], ORV_RADIUS, 10.0);
    addLink(pair[0], pair[1], ORV_LINK_ANCHORED, 30.0);
    orvPhysicsUpdate();
    expectAt(pair[0], {-5.0, 0.0});
    expectAt(pair[1], {25.0, 0.0});
    startAfresh();

    // Gravity last: the link puts B at 4 along +x, and gravity then lowers it by 1.
    const auto linked = restingBodies({{0.0, 0.0}, {10.0, 0.0}});
    setBody(linked[1], ORV_WEIGHT, 2.0);
    addLink(linked[0], linked[1], ORV_LINK_ANCHORED, 4.0);
    setFactors(0.0, ORV_GRAVITY_ON, ORV_GRAVITY_DOWN, 500.0);
    orvPhysicsUpdate();
    expectAt(linked[0], {0.0, 0.0});
    expectAt(linked[1], {4.0, 1.0});
}

// --- gravity -------------------------------------------------------------------------------

TEST_F(PhysicsStep, GravityMovesFirstByItsShareAndThenTakesItUp) {
    const std::uint32_t body = restingBodies({{5.0, 10.0}})[0];
    setBody(body, ORV_WEIGHT, 2.0);
    setFactors(0.0, ORV_GRAVITY_ON, ORV_GRAVITY_DOWN, 500.0);
    orvPhysicsUpdate();
    expectAt(body, {5.0, 11.0});
    orvPhysicsUpdate();
    expectAt(body, {5.0, 13.0});
    orvPhysicsUpdate();
    expectAt(body, {5.0, 15.0});
}

TEST_F(PhysicsStep, EveryPhaseStopsAtTheLastBodyOfAFullArray) {
    // Initialize's room for 25 is exactly taken, so a phase that went one body too far would
    // touch memory beyond the array (which the sanitizer build reports).
    orvPhysicsInitialize();
    std::vector<Point> points;
    for (int i = 0; i < 25; ++i) {
        points.push_back({30.0 * i, 0.0});
    }
    std::vector<std::uint32_t> bodies;
    for (const Point& point : points) {
        bodies.push_back(restingBodies({point})[0]);
    }
    for (std::uint32_t body : bodies) {
        setBody(body, ORV_RADIUS, 10.0);
        setBody(body, ORV_WEIGHT, 2.0);
    }
    setFactors(0.0, ORV_GRAVITY_ON, ORV_GRAVITY_DOWN, 500.0);
    orvPhysicsUpdate();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        expectAt(bodies[i], {points[i].x, 1.0});
    }
}

TEST_F(PhysicsStep, GravityActsOnlyWithStateOnAndDirectionDown) {
    const struct {
        double state;
        double direction;
        double dy;  // length units: move of the body in one step
    } cases[] = {
        {ORV_GRAVITY_ON, ORV_GRAVITY_DOWN, 1.0},
        {-1.0, -1.0, 0.0},
        {ORV_GRAVITY_ON, -1.0, 0.0},
        {-1.0, ORV_GRAVITY_DOWN, 0.0},
        {ORV_GRAVITY_DOWN, ORV_GRAVITY_ON, 0.0},
        {ORV_GRAVITY_ON, 14.0, 0.0},
        {std::nextafter(11.0, 12.0), ORV_GRAVITY_DOWN, 0.0},
        {ORV_GRAVITY_ON, std::nextafter(15.0, 14.0), 0.0},
        {nan, ORV_GRAVITY_DOWN, 0.0},
        {ORV_GRAVITY_ON, nan, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " direction " << c.direction);
        startAfresh();
        const std::uint32_t body = restingBodies({{5.0, 10.0}})[0];
        setBody(body, ORV_WEIGHT, 2.0);
        setFactors(0.0, c.state, c.direction, 500.0);
        orvPhysicsUpdate();
        expectAt(body, {5.0, 10.0 + c.dy});
    }
}

TEST_F(PhysicsStep, GravityMovesBySignedWeightTimesGravityOverAThousand) {
    const struct {
        double weight;
        double gravity;
        double y;  // length units after one step from y = 0
    } cases[] = {
        {2.0, 500.0, 1.0},
        {2.0, -500.0, -1.0},
        {-2.0, 500.0, -1.0},
        {0.0, 500.0, 0.0},
        // (200 * 9.81) / 1000 is 1.962; 200 * (9.81 / 1000) would be one unit in the last
        // place above it.
        {200.0, 9.81, 1.962},
        {nan, 500.0, nan},
        {2.0, inf, inf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "weight " << c.weight << " gravity " << c.gravity);
        startAfresh();
        const std::uint32_t body = restingBodies({{5.0, 0.0}})[0];
        setBody(body, ORV_WEIGHT, c.weight);
        setFactors(0.0, ORV_GRAVITY_ON, ORV_GRAVITY_DOWN, c.gravity);
        orvPhysicsUpdate();
        expectAt(body, {5.0, c.y});
    }
}

TEST_F(PhysicsStep, GravityFactorAndUserValueShareAnIdButNotAField) {
    const std::uint32_t body = restingBodies({{5.0, 10.0}})[0];
    setBody(body, ORV_WEIGHT, 2.0);
    setBody(body, ORV_USER_VALUE, 2000.0);
    setFactors(0.0, ORV_GRAVITY_ON, ORV_GRAVITY_DOWN, 500.0);
    orvPhysicsFactor(ORV_GRAVITY, 500.0);
    orvPhysicsUpdate();
    expectAt(body, {5.0, 11.0});  // gravity 500, not the body's 2000
    EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_USER_VALUE, body), 2000.0);
}

// Writing any field of a body or a link leaves every factor alone; property 16 of a body,
// its user value, shares its number with the gravity factor. A probe body moved by the caller
// falls and is damped; after the write to another record (out of the probe's group, inert),
// two steps would show any factor changed: damping (x), gravity state or direction (no fall)
// and gravity (another fall).
struct FieldWrite {
    std::int32_t kind;      // ORV_BODY or ORV_LINK
    std::int32_t property;  // any id, in or out of the kind's table
};

void PrintTo(const FieldWrite& c, std::ostream* out) {
    *out << "kind " << c.kind << ", property " << c.property;
}

class FieldWriteAfterTheFactors : public PhysicsStep, public testing::WithParamInterface<FieldWrite> {};

TEST_P(FieldWriteAfterTheFactors, ChangesNoFactor) {
    const FieldWrite write = GetParam();
    const std::uint32_t probe = restingBodies({{100.0, 10.0}})[0];
    const std::int32_t other = orvPhysicsCreate(write.kind);
    if (write.kind == ORV_BODY) {
        setBody(other, ORV_GROUP, group + 1.0);
    }
    setBody(probe, ORV_WEIGHT, 2.0);
    setFactors(0.5, ORV_GRAVITY_ON, ORV_GRAVITY_DOWN, 500.0);

    orvPhysicsSet(write.kind, write.property, other, 0.25);
    place(probe, {110.0, 10.0});
    orvPhysicsUpdate();
    expectAt(probe, {120.0, 11.0});
    orvPhysicsUpdate();
    expectAt(probe, {125.0, 12.0});
}

INSTANTIATE_TEST_SUITE_P(
    PhysicsStep, FieldWriteAfterTheFactors,
    testing::Values(FieldWrite{ORV_BODY, ORV_USER_VALUE}, FieldWrite{ORV_BODY, ORV_X},
                    FieldWrite{ORV_BODY, ORV_Y}, FieldWrite{ORV_BODY, ORV_GROUP},
                    FieldWrite{ORV_BODY, ORV_RADIUS}, FieldWrite{ORV_BODY, ORV_WEIGHT},
                    FieldWrite{ORV_BODY, ORV_DAMPING}, FieldWrite{ORV_BODY, ORV_GRAVITY_STATE},
                    FieldWrite{ORV_BODY, ORV_GRAVITY_DIRECTION}, FieldWrite{ORV_LINK, ORV_LINK_FIRST},
                    FieldWrite{ORV_LINK, ORV_LINK_SECOND}, FieldWrite{ORV_LINK, ORV_LINK_LENGTH},
                    FieldWrite{ORV_LINK, ORV_LINK_MODE}, FieldWrite{ORV_LINK, ORV_GRAVITY}),
    [](const testing::TestParamInfo<FieldWrite>& info) {
        return std::string(info.param.kind == ORV_BODY ? "body_" : "link_") +
               std::to_string(info.param.property);
    });

// A factor id outside the table writes nothing. The two steps below would show a write to any
// of the four factors: damping (the x move would not stop), gravity state or direction
// (no fall) and gravity (another fall).
class IgnoredFactorId : public PhysicsStep, public testing::WithParamInterface<std::int32_t> {};

TEST_P(IgnoredFactorId, ChangesNoFactor) {
    const std::uint32_t body = restingBodies({{100.0, 10.0}})[0];
    setBody(body, ORV_WEIGHT, 2.0);
    setFactors(0.0, ORV_GRAVITY_ON, ORV_GRAVITY_DOWN, 500.0);
    orvPhysicsFactor(GetParam(), 0.5);
    place(body, {110.0, 10.0});
    orvPhysicsUpdate();
    expectAt(body, {120.0, 11.0});
    orvPhysicsUpdate();
    expectAt(body, {120.0, 13.0});
}

INSTANTIATE_TEST_SUITE_P(PhysicsStep, IgnoredFactorId,
                         testing::Values(0, 1, 2, 3, 4, 6, 7, 9, 10, 11, 12, 14, 15, 17, 20, 22, -1, int32Max,
                                         int32Min));

// --- what the step leaves alone --------------------------------------------------------------

TEST_F(PhysicsStep, WritesOnlyPositionsAndVelocities) {
    const auto bodies = restingBodies({{0.0, 0.0}, {15.0, 0.0}});
    for (std::uint32_t body : bodies) {
        setBody(body, ORV_RADIUS, 10.0);
        setBody(body, ORV_WEIGHT, 3.0);
        setBody(body, ORV_USER_VALUE, 77.0);
    }
    const std::uint32_t link = addLink(bodies[0], bodies[1], ORV_LINK_BALANCED, 25.0);
    setFactors(0.9, ORV_GRAVITY_ON, ORV_GRAVITY_DOWN, 9.81);
    for (int step = 0; step < 5; ++step) {
        orvPhysicsUpdate();
    }
    for (std::uint32_t body : bodies) {
        EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_GROUP, body), group);
        EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_RADIUS, body), 10.0);
        EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_WEIGHT, body), 3.0);
        EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_USER_VALUE, body), 77.0);
    }
    EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_FIRST, link), bodies[0]);
    EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_SECOND, link), bodies[1]);
    EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_LENGTH, link), 25.0);
    EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_MODE, link), ORV_LINK_BALANCED);
}

}  // namespace
