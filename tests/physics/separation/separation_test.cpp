// The fast separation phase against the written rules and against the straightforward loop
// over every ordered pair. Worlds of up to rowScanCapacity bodies take the vector row scan,
// larger ones the grid; every case here runs in sizes that reach both.
#include "physics/separation/separation.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "physics/physics_world.h"
#include "physics/separation/pair_separation.h"
#include "physics/separation/row_scan.h"
#include "physics/separation/row_scan_kernel.h"
#include "physics/step.h"
#include "world_comparison.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// --- the written rules, by hand --------------------------------------------------------------

struct Placed {
    double x;             // length units
    double y;             // length units
    double radius = 0.0;  // length units
    double group = 0.0;
};

struct HandCase {
    const char* name;             // what the case shows
    std::vector<Placed> bodies;   // in index order
    std::vector<Placed> results;  // x and y after the phase (radius and group unused)
};

// A body at rest in a world of its own.
Body bodyAt(const Placed& p) {
    Body body;
    body.x = body.prevX = p.x;
    body.y = body.prevY = p.y;
    body.radius = p.radius;
    body.group = p.group;
    return body;
}

void append(PhysicsWorld& world, const Body& body) {
    world.bodies.push_back(body);
    world.bodyCount = static_cast<std::int32_t>(world.bodies.size());
}

// Bodies that can push only themselves: a row of their own far from the case's bodies, in a
// group of their own, spaced more than their reach. Enough of them turn a case's world into
// one the grid separates.
void appendFiller(PhysicsWorld& world, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        append(world, bodyAt({1.0e6 + 8.0 * i, -1.0e6, 2.0, 77.0}));
    }
}

// Same value, NaN equal to NaN, and +0 unequal to -0.
testing::AssertionResult sameValue(double got, double expected) {
    if (bitsOf(got) == bitsOf(expected) || (std::isnan(got) && std::isnan(expected))) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << got << " (sign " << std::signbit(got) << ") is not " << expected
                                       << " (sign " << std::signbit(expected) << ")";
}

// Where the case's bodies sit in the world, and how the world is separated.
struct Arrangement {
    const char* name;
    std::int32_t fillerBefore;  // filler bodies ahead of the case's, shifting their indices
    std::int32_t fillerAfter;
    SeparationPhase phase;
};

class SeparationByHand : public testing::TestWithParam<std::tuple<HandCase, Arrangement>> {};

TEST_P(SeparationByHand, GivesTheWrittenResults) {
    const HandCase& c = std::get<0>(GetParam());
    const Arrangement& a = std::get<1>(GetParam());
    PhysicsWorld world;
    appendFiller(world, a.fillerBefore);
    for (const Placed& p : c.bodies) {
        append(world, bodyAt(p));
    }
    appendFiller(world, a.fillerAfter);
    a.phase(world);
    for (std::size_t i = 0; i < c.results.size(); ++i) {
        const Body& body = world.bodies[a.fillerBefore + i];
        EXPECT_TRUE(sameValue(body.x, c.results[i].x)) << "x of body " << i;
        EXPECT_TRUE(sameValue(body.y, c.results[i].y)) << "y of body " << i;
    }
}

// Directions along +x and -x only, whose degree round trips are exact (0 and pi stand for
// themselves: (0 / 3.14) * 180 = 0, and atan2(0, -d) = pi goes to 180 and back to
// 3.14 * 180 / 180 = 3.14, whose cosine is -1 to the last place only approximately), so the
// cases use pushes along +x, where cos = 1 and sin = 0 exactly.
const HandCase handCases[] = {
    {"overlapping_pair_moves_apart_by_the_whole_overlap",
     {{0.0, 0.0, 10.0, 0.0}, {15.0, 0.0, 10.0, 0.0}},
     {{-5.0, 0.0}, {20.0, 0.0}}},
    {"touching_pair_stays", {{0.0, 0.0, 10.0, 0.0}, {20.0, 0.0, 10.0, 0.0}}, {{0.0, 0.0}, {20.0, 0.0}}},
    {"different_groups_stay", {{0.0, 0.0, 10.0, 1.0}, {15.0, 0.0, 10.0, 2.0}}, {{0.0, 0.0}, {15.0, 0.0}}},
    {"nan_groups_stay", {{0.0, 0.0, 10.0, nan}, {15.0, 0.0, 10.0, nan}}, {{0.0, 0.0}, {15.0, 0.0}}},
    {"minus_zero_group_equals_plus_zero",
     {{0.0, 0.0, 10.0, -0.0}, {15.0, 0.0, 10.0, 0.0}},
     {{-5.0, 0.0}, {20.0, 0.0}}},
    {"nan_radius_stays", {{0.0, 0.0, nan, 0.0}, {15.0, 0.0, 10.0, 0.0}}, {{0.0, 0.0}, {15.0, 0.0}}},
    {"radii_summing_to_zero_stay", {{0.0, 0.0, 10.0, 0.0}, {0.0, 0.0, -10.0, 0.0}}, {{0.0, 0.0}, {0.0, 0.0}}},
    {"coincident_bodies_split_along_x",
     {{3.0, 4.0, 4.0, 0.0}, {3.0, 4.0, 6.0, 0.0}},
     {{3.0 - 10.0, 4.0}, {3.0 + 10.0, 4.0}}},
    // Each pair is measured after the pushes before it: 1 is pushed back towards 0 by 2.
    {"three_in_a_line_depend_on_order",
     {{0.0, 0.0, 10.0, 0.0}, {15.0, 0.0, 10.0, 0.0}, {30.0, 0.0, 10.0, 0.0}},
     {{-5.0, 0.0}, {10.0, 0.0}, {40.0, 0.0}}},
    {"self_pair_rounds_x_through_x_plus_twice_the_radius",
     {{0.1, 7.0, 10.0, 0.0}},
     {{(0.1 + 20.0) - 20.0, 7.0}}},
    {"self_pair_makes_minus_zero_plus_zero", {{-0.0, -0.0, 1.0, 0.0}}, {{0.0, 0.0}}},
    {"self_pair_with_zero_radius_keeps_minus_zero", {{-0.0, -0.0, 0.0, 0.0}}, {{-0.0, -0.0}}},
    {"self_pair_with_infinite_radius_makes_nan", {{1.0, 2.0, inf, 0.0}}, {{nan, nan}}},
    // The overlap is inf: x moves by +-inf, y by 0 * inf = NaN, and the row of the infinite
    // body finds nothing left to push.
    {"infinite_radius_pushes_both_out_of_the_finite_range",
     {{0.0, 0.0, 1.0, 0.0}, {5.0, 0.0, inf, 0.0}},
     {{-inf, nan}, {inf, nan}}},
    {"non_finite_positions_stay",
     {{nan, 0.0, 10.0, 0.0}, {inf, 0.0, 10.0, 0.0}, {0.0, -inf, 10.0, 0.0}},
     {{nan, 0.0}, {inf, 0.0}, {0.0, -inf}}},
    // The differences of huge positions overflow: the distance is infinite and nothing is pushed.
    {"huge_positions_too_far_apart_to_measure_stay",
     {{-1.0e308, 0.0, 1.0e300, 0.0}, {1.0e308, 0.0, 1.0e300, 0.0}},
     {{-1.0e308, 0.0}, {1.0e308, 0.0}}},
};

const Arrangement arrangements[] = {
    {"alone_straightforward", 0, 0, separateEveryPair},
    {"alone_fast", 0, 0, separate},
    {"among_many_fast", 300, rowScanCapacity, separate},
    {"among_many_grid", 300, rowScanCapacity, separateByGrid},
    {"among_many_row_scan", 300, rowScanCapacity, separateByScanningRows},
    {"among_many_straightforward", 300, rowScanCapacity, separateEveryPair},
};

INSTANTIATE_TEST_SUITE_P(Separation, SeparationByHand,
                         testing::Combine(testing::ValuesIn(handCases), testing::ValuesIn(arrangements)),
                         [](const testing::TestParamInfo<SeparationByHand::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// --- random worlds against the straightforward loop ------------------------------------------

enum class Layout {
    spread,      // a lattice 30 apart, radius 10: only self-pairs overlap at first
    pile,        // a lattice 15 apart, radius 10: every body overlaps its four neighbours
    packed,      // everything within a few radii: pushes everywhere, chains of them
    clusters,    // tight clusters far apart
    coincident,  // many bodies on few points
    mixed,       // every kind of radius, including huge and infinite ones, over a wide area
    touching,    // pairs a few units in the last place nearer or farther than their reach
    tiny,        // radii whose squares fall below the normal range, on few points
};

struct WorldCase {
    const char* name;
    Layout layout;
    std::int32_t bodies;
    bool specialValues;  // NaN, infinite, huge and signed-zero values in every field the step reads
    bool links;          // links of both modes, inert ones and ones naming missing bodies
    int steps;
    std::uint32_t seed;
};

class World {
public:
    explicit World(const WorldCase& c) : c_(c), random_(c.seed) {}

    PhysicsWorld build() {
        PhysicsWorld world;
        const double side = std::ceil(std::sqrt(static_cast<double>(c_.bodies)));
        for (std::int32_t i = 0; i < c_.bodies; ++i) {
            Body body;
            place(body, i, side);
            body.group = uniform(0.0, 1.0) < 0.9 ? 0.0 : 1.0;
            // Moving, except where the layout itself is the point of the case.
            const bool atRest = c_.layout == Layout::touching || c_.layout == Layout::tiny;
            body.prevX = atRest ? body.x : body.x - uniform(-2.0, 2.0);
            body.prevY = atRest ? body.y : body.y - uniform(-2.0, 2.0);
            body.velX = atRest ? 0.0 : uniform(-1.0, 1.0);
            body.velY = atRest ? 0.0 : uniform(-1.0, 1.0);
            body.weight = uniform(0.0, 3.0);
            body.userValue = i;
            if (c_.specialValues) {
                spoil(body);
            }
            append(world, body);
        }
        world.damping = pick({0.0, 0.5, 0.9, 1.0});
        world.gravityState = pick({ORV_GRAVITY_ON, -1.0});
        world.gravityDirection = ORV_GRAVITY_DOWN;
        world.gravity = 9.81;
        if (c_.links) {
            for (std::int32_t k = 0; k < c_.bodies / 8 + 1; ++k) {
                Link link;
                link.first = bodyIndex();
                link.second = bodyIndex();
                link.mode =
                    static_cast<std::int32_t>(pick({ORV_LINK_ANCHORED, ORV_LINK_BALANCED, -1.0, 5.0}));
                link.length = uniform(-5.0, 40.0);
                world.links.push_back(link);
            }
            world.linkCount = static_cast<std::int32_t>(world.links.size());
        }
        return world;
    }

private:
    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    double pick(std::initializer_list<double> values) {
        const std::size_t i = std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random_);
        return values.begin()[i];
    }
    // Mostly existing bodies, sometimes -1 or an index past the last body.
    std::int32_t bodyIndex() {
        if (uniform(0.0, 1.0) < 0.1) {
            return static_cast<std::int32_t>(pick({-1.0, static_cast<double>(c_.bodies), 1.0e9}));
        }
        return std::uniform_int_distribution<std::int32_t>(0, c_.bodies - 1)(random_);
    }

    void place(Body& body, std::int32_t i, double side) {
        const double column = std::fmod(i, side);
        const double row = std::floor(i / side);
        switch (c_.layout) {
        case Layout::spread:
            body.x = column * 30.0 + uniform(-0.5, 0.5);
            body.y = row * 30.0;
            body.radius = 10.0;
            break;
        case Layout::pile:
            body.x = column * 15.0;
            body.y = row * 15.0;
            body.radius = 10.0;
            break;
        case Layout::packed:
            body.x = uniform(0.0, 4.0 * side);
            body.y = uniform(0.0, 4.0 * side);
            body.radius = uniform(3.0, 12.0);
            break;
        case Layout::clusters: {
            const double cluster = std::floor(i / 24.0);
            body.x = std::fmod(cluster, 12.0) * 400.0 + uniform(0.0, 40.0);
            body.y = std::floor(cluster / 12.0) * 400.0 + uniform(0.0, 40.0);
            body.radius = uniform(6.0, 10.0);
            break;
        }
        case Layout::coincident:
            body.x = std::floor(uniform(0.0, 6.0)) * 25.0;
            body.y = std::floor(uniform(0.0, side / 4.0 + 1.0)) * 25.0;
            body.radius = pick({5.0, 10.0, 0.0});
            break;
        case Layout::mixed:
            body.x = uniform(-500.0, 500.0) * side / 8.0;
            body.y = uniform(-500.0, 500.0) * side / 8.0;
            body.radius = pick({1.0, 5.0, 10.0, 20.0, 400.0, 0.0, -3.0, 1.0e-300});
            if (uniform(0.0, 1.0) < 0.01) {
                body.radius = pick({inf, 1.0e300, 5000.0, -inf});
            }
            break;
        case Layout::touching: {
            // Even bodies on a lattice; each odd one beside the even one before it, in a
            // random direction, at the sum of their radii give or take a few units in the
            // last place (and the rounding of the position).
            const std::int32_t pair = i / 2;
            const double pairSide = std::ceil(side / std::sqrt(2.0));
            body.radius = uniform(1.0, 10.0);
            body.x = std::fmod(pair, pairSide) * 50.0;
            body.y = std::floor(pair / pairSide) * 50.0;
            if (i % 2 == 1) {
                const double reach = body.radius + evenRadius_;
                const double angle = uniform(0.0, 6.283185307179586);
                const double dist = reach * (1.0 + std::floor(uniform(-4.0, 5.0)) * 0x1p-52);
                body.x += dist * std::cos(angle);
                body.y += dist * std::sin(angle);
            }
            evenRadius_ = body.radius;
            break;
        }
        case Layout::tiny:
            body.x = std::floor(uniform(0.0, 3.0)) * 1.0e-300;
            body.y = std::floor(uniform(0.0, side)) * 100.0;
            body.radius = pick({1.0e-300, 1.0e-160, 5.0e-324, 3.0e-320});
            break;
        }
    }

    // Turns some fields of some bodies into edge values.
    void spoil(Body& body) {
        const double chance = 0.03;
        if (uniform(0.0, 1.0) < chance) {
            body.x = pick({nan, inf, -inf, 1.0e300, -1.0e300, 1.0e154, -0.0, 1.0e-310});
        }
        if (uniform(0.0, 1.0) < chance) {
            body.y = pick({nan, inf, -inf, 1.0e300, -1.0e154, -0.0});
        }
        if (uniform(0.0, 1.0) < chance) {
            body.radius = pick({nan, inf, -inf, 0.0, -0.0, -10.0, 1.0e300, 1.0e-300, 1.0e154});
        }
        if (uniform(0.0, 1.0) < chance) {
            body.group = pick({nan, -0.0, 2.5, inf});
        }
        if (uniform(0.0, 1.0) < chance) {
            body.prevX = pick({nan, inf, 1.0e300});
        }
        if (uniform(0.0, 1.0) < chance) {
            body.velY = pick({nan, -inf, 1.0e200});
        }
    }

    WorldCase c_;
    std::mt19937 random_;
    double evenRadius_ = 0.0;  // length units: the radius of the last even body (touching)
};

class SeparationAgainstEveryPair : public testing::TestWithParam<WorldCase> {};

// Each path on its own, and the phase as it chooses between them, against the same
// straightforward steps.
TEST_P(SeparationAgainstEveryPair, GivesTheSameBitsAfterEveryStep) {
    const WorldCase& c = GetParam();
    const PhysicsWorld start = World(c).build();
    std::vector<PhysicsWorld> expected;  // after each step
    PhysicsWorld reference = start;
    for (int step = 0; step < c.steps; ++step) {
        stepWorld(reference, separateEveryPair);
        expected.push_back(reference);
    }
    for (const SeparationPhase phase : {separate, separateByScanningRows, separateByGrid}) {
        PhysicsWorld fast = start;
        for (int step = 0; step < c.steps; ++step) {
            stepWorld(fast, phase);
            const std::string difference = firstDifference(expected[step], fast);
            ASSERT_EQ(difference, "") << "step " << step + 1 << ", "
                                      << (phase == separate         ? "chosen"
                                          : phase == separateByGrid ? "grid"
                                                                    : "row scan");
        }
        if (c.bodies <= rowScanCapacity) {
            break;  // all three are the same path
        }
    }
}

const WorldCase worldCases[] = {
    {"one_body", Layout::spread, 1, false, false, 3, 1},
    {"two_coincident", Layout::coincident, 2, false, false, 3, 2},
    {"three_packed", Layout::packed, 3, false, true, 4, 3},
    {"spread_100", Layout::spread, 100, false, true, 4, 4},
    {"pile_100", Layout::pile, 100, false, true, 4, 5},
    {"packed_100", Layout::packed, 100, true, true, 4, 6},
    {"clusters_300", Layout::clusters, 300, false, true, 4, 7},
    {"mixed_400", Layout::mixed, 400, true, true, 4, 8},
    {"coincident_400", Layout::coincident, 400, true, false, 3, 9},
    {"touching_500", Layout::touching, 500, false, false, 1, 24},
    {"touching_2000", Layout::touching, 2000, false, false, 1, 25},
    {"tiny_60", Layout::tiny, 60, false, false, 2, 26},
    {"tiny_600", Layout::tiny, 600, false, false, 2, 27},
    {"largest_row_scan", Layout::packed, rowScanCapacity, true, true, 3, 10},
    {"smallest_grid", Layout::packed, rowScanCapacity + 1, true, true, 3, 11},
    {"spread_1000", Layout::spread, 1000, false, true, 4, 12},
    {"spread_special_1000", Layout::spread, 1000, true, true, 4, 13},
    {"pile_1000", Layout::pile, 1000, false, true, 4, 14},
    {"pile_special_1000", Layout::pile, 1000, true, true, 3, 15},
    {"packed_1000", Layout::packed, 1000, true, true, 3, 16},
    {"clusters_1500", Layout::clusters, 1500, true, true, 4, 17},
    {"coincident_1000", Layout::coincident, 1000, false, true, 3, 18},
    {"mixed_2000", Layout::mixed, 2000, false, true, 3, 19},
    {"mixed_special_2000", Layout::mixed, 2000, true, true, 3, 20},
    {"pile_4000", Layout::pile, 4000, false, false, 2, 21},
    {"clusters_special_4000", Layout::clusters, 4000, true, true, 2, 22},
    {"spread_16000", Layout::spread, 16000, true, true, 1, 23},
    {"pile_8000", Layout::pile, 8000, false, true, 1, 28},
};

INSTANTIATE_TEST_SUITE_P(Separation, SeparationAgainstEveryPair, testing::ValuesIn(worldCases),
                         [](const testing::TestParamInfo<WorldCase>& info) { return info.param.name; });

// Every phase takes the rows onward from its own boxes, the first block's and span's included,
// not what an earlier phase left in the storage. A world at y 5,000 goes first; then one a
// billion units lower, whose bodies 16 and 17 (block 1) overlap, with block 0 5,000 beyond them:
// rows onward left from before would end body 16's row before its own block.
TEST(RowScanBlocks, EveryPhaseTakesItsRowsOnwardFromItsOwnBoxes) {
    constexpr std::int32_t count = 600;
    constexpr double low = -1.0e9;
    const auto filler = [](std::int32_t i, double y) { return bodyAt({1.0e5 + 8.0 * i, y, 2.0, 77.0}); };
    RowScanStorage storage;  // its own, so that no other test's phases lowered what it holds
    ASSERT_TRUE(storage.reserveFor(count));
    PhysicsWorld before;
    for (std::int32_t i = 0; i < count; ++i) {
        append(before, filler(i, 5000.0));
    }
    storage.separate(before);
    PhysicsWorld world;
    for (std::int32_t i = 0; i < count; ++i) {
        append(world, i == 16   ? bodyAt({0.0, low, 10.0, 0.0})
                      : i == 17 ? bodyAt({0.0, low + 15.0, 10.0, 0.0})
                                : filler(i, low + 5000.0));
    }
    PhysicsWorld reference = world;
    separateEveryPair(reference);
    ASSERT_FALSE(sameValue(reference.bodies[16].y, low)) << "bodies 16 and 17 must push";
    storage.separate(world);
    for (const std::int32_t i : {16, 17}) {
        EXPECT_TRUE(sameValue(world.bodies[i].x, reference.bodies[i].x)) << "x of body " << i;
        EXPECT_TRUE(sameValue(world.bodies[i].y, reference.bodies[i].y)) << "y of body " << i;
    }
}

// --- the grid's cells --------------------------------------------------------------------------

// The grid keeps each group's bodies in cells of their own; groups -0 and +0 are equal, so their
// bodies must meet. Pairs 15 apart with radius 10, one body of each pair in group -0 and the
// other in +0, far from the other pairs, in a world the grid takes.
TEST(SeparationGridCells, BodiesOfGroupsMinusAndPlusZeroMeet) {
    PhysicsWorld world;
    for (std::int32_t pair = 0; pair < rowScanCapacity; ++pair) {
        const double group = pair % 2 == 0 ? -0.0 : 0.0;
        append(world, bodyAt({100.0 * pair, 0.0, 10.0, group}));
        append(world, bodyAt({100.0 * pair + 15.0, 0.0, 10.0, -group}));
    }
    PhysicsWorld reference = world;
    separateEveryPair(reference);
    separateBy(world, SeparationPath::grid);
    for (std::int32_t i = 0; i < world.bodyCount; ++i) {
        // Each pair moves 5 apart on each side, as in the hand case above.
        ASSERT_TRUE(sameValue(reference.bodies[i].x, 100.0 * (i / 2) + (i % 2 == 0 ? -5.0 : 20.0))) << i;
        ASSERT_TRUE(sameValue(world.bodies[i].x, reference.bodies[i].x)) << "x of body " << i;
        ASSERT_TRUE(sameValue(world.bodies[i].y, reference.bodies[i].y)) << "y of body " << i;
    }
}

// --- worlds where the grid's margins matter ---------------------------------------------------

// Bodies of radius 10 in a group of their own, far away and 25 apart: each pushes only itself.
// With the few bodies of a case, of radius 10 or less, they make a world that the grid takes
// with cells 32 wide (for radius 10 the home margin is about 3 and the query margin about 9).
void appendWideFiller(PhysicsWorld& world, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        append(world, bodyAt({1.0e5 + 25.0 * i, -1.0e5, 10.0, 77.0}));
    }
}

// Bodies 1 and 3 meet in row 1 only if the grid finds body 3 there. Body 3 starts at 64, the
// first coordinate of cell 2, and row 0 pushes it towards body 1 by lMove; body 1 starts at
// 31.99 in cell 0, whose 3 by 3 cells end at 64, and row 1 pushes it towards body 3 by jMove
// (with body 2) before it reaches body 3, which then lies within reach. So row 1 finds body 3
// only because lMove took it beyond its home margin, into cell 1, or because jMove took body 1
// beyond its query margin, so that the row gathered again around where body 1 went. Each case
// moves one body just beyond its margin and the other just within its own.
struct MarginCase {
    const char* name;
    double lMove;  // length units: row 0's push of body 3
    double jMove;  // length units: row 1's push of body 1, before it reaches body 3
    bool alongY;   // the bodies on the y axis rather than the x axis
};

void PrintTo(const MarginCase& c, std::ostream* out) {
    *out << c.name;
}

class SeparationGridMargins : public testing::TestWithParam<MarginCase> {};

TEST_P(SeparationGridMargins, FindTheBodyThatMovedBeyondAMargin) {
    const MarginCase& c = GetParam();
    const auto at = [&](double along) {
        return bodyAt(c.alongY ? Placed{0.0, along, 10.0, 0.0} : Placed{along, 0.0, 10.0, 0.0});
    };
    PhysicsWorld world;
    append(world, at(64.0 + (20.0 - c.lMove)));   // 0: pushes body 3 by lMove
    append(world, at(31.99));                     // 1: the row that must find body 3
    append(world, at(31.99 - (20.0 - c.jMove)));  // 2: pushes body 1 by jMove
    append(world, at(64.0));                      // 3
    appendWideFiller(world, rowScanCapacity);
    PhysicsWorld reference = world;
    separateEveryPair(reference);
    // Row 1 pushed body 3 back, away from body 1, by lMove + jMove - 12.01.
    const double along3 = c.alongY ? reference.bodies[3].y : reference.bodies[3].x;
    ASSERT_GT(along3, 64.0 - c.lMove + 0.02) << "bodies 1 and 3 must meet in row 1";
    separateBy(world, SeparationPath::grid);
    EXPECT_EQ(firstDifference(reference, world), "");
}

const MarginCase marginCases[] = {
    {"home_margin_x", 3.05, 8.99, false},
    {"home_margin_y", 3.05, 8.99, true},
    {"query_margin_x", 2.95, 9.1, false},
    {"query_margin_y", 2.95, 9.1, true},
};

INSTANTIATE_TEST_SUITE_P(Separation, SeparationGridMargins, testing::ValuesIn(marginCases),
                         [](const testing::TestParamInfo<MarginCase>& info) { return info.param.name; });

// Steps a world by the grid and by the straightforward loop, comparing after every step.
void expectGridGivesTheSameBits(const PhysicsWorld& start, int steps) {
    PhysicsWorld reference = start;
    PhysicsWorld world = start;
    for (int step = 0; step < steps; ++step) {
        stepWorld(reference, separateEveryPair);
        stepWorld(world, separateByGrid);
        ASSERT_EQ(firstDifference(reference, world), "") << "step " << step + 1;
    }
}

// A hundred pairs of coincident bodies of radius 2 in a column at x = 31 (cell 0), 4.1 apart:
// each pair's row pushes its second body by 4 along +x, beyond its home margin, to x = 35 in
// cell 1, where no cell was built. A new cell has room for four bodies, so most of them wander,
// and every gather looks at them until the cells are built again. Over three steps the pairs
// fly apart through the column.
TEST(SeparationGridCells, ManyWanderersUntilTheCellsAreBuiltAgain) {
    PhysicsWorld world;
    for (std::int32_t pair = 0; pair < 100; ++pair) {
        append(world, bodyAt({31.0, 4.1 * pair, 2.0, 0.0}));
        append(world, bodyAt({31.0, 4.1 * pair, 2.0, 0.0}));
    }
    appendWideFiller(world, 2 * rowScanCapacity - world.bodyCount);
    expectGridGivesTheSameBits(world, 3);
}

// One row that makes more wanderers than their limit (40 in a world of 1,024), so that the cells
// are built again in the middle of it. Body 0 (radius 10, at x = 22) pushes, in turn, bodies of
// radius 2 from a stack at x = 30 (each by 4 to x = 34: beyond its home margin and into cell 1,
// where no cell was built) and from a stack at x = 10 (by 4 to x = 6), moving back and forth by 4
// itself, within its query margin; the row goes on through the cells built again.
TEST(SeparationGridCells, CellsBuiltAgainWithinARowThatMakesManyWanderers) {
    PhysicsWorld world;
    append(world, bodyAt({22.0, 0.0, 10.0, 0.0}));
    for (std::int32_t k = 0; k < 50; ++k) {
        append(world, bodyAt({30.0, 0.0, 2.0, 0.0}));
        append(world, bodyAt({10.0, 0.0, 2.0, 0.0}));
    }
    appendWideFiller(world, 2 * rowScanCapacity - world.bodyCount);
    PhysicsWorld reference = world;
    separateEveryPair(reference);
    ASSERT_GT(reference.bodies[99].x, 33.9) << "body 0 pushes the last of the stack at x = 30";
    expectGridGivesTheSameBits(world, 2);
}

// Radii just below half a power of two: 2r is 32 (1 - 2^-18), so the cells must be 64 wide;
// cells of 32 would leave the margins nothing (a cell as wide as 2r (1 + 2^-17) at least is
// what the margins' proof asks). A pile of them, 30 apart, every body overlapping its
// neighbours.
TEST(SeparationGridCells, RadiiJustBelowHalfAPowerOfTwo) {
    const double radius = 16.0 * (1.0 - 0x1p-18);
    PhysicsWorld world;
    for (std::int32_t i = 0; i < 2 * rowScanCapacity; ++i) {
        append(world, bodyAt({30.0 * (i % 32), 30.0 * (i / 32), radius, 0.0}));
    }
    expectGridGivesTheSameBits(world, 2);
}

// --- the row scan's prefilter, lane by lane ---------------------------------------------------

// The prefilter's rule written out for one pair: kept unless s >= t (see row_scan.cpp).
bool keptByPrefilter(double x, double y, double radius, double group, const Body& outer) {
    const double ux = x - outer.x;
    const double uy = y - outer.y;
    const double s = ux * ux + uy * uy;
    const double reach = radius + outer.radius;
    const double t = (reach * reach) * reachSlack + reachFloor;
    return !(s >= t) && group == outer.group;
}

// Every vector width finds the first kept inner body from every starting index, whatever
// the alignment of the start, over copies full of edge values. The copies start one double
// past a 32-byte boundary, as storage from a heap that aligns only to 8 bytes may.
TEST(RowScanPrefilter, EveryWidthFindsTheFirstKeptBodyFromEveryStart) {
    constexpr std::int32_t count = 37;  // not a multiple of any vector width
    alignas(32) double storage[4][41];
    double* const x = storage[0] + 1;
    double* const y = storage[1] + 1;
    double* const radius = storage[2] + 1;
    double* const group = storage[3] + 1;
    std::mt19937 random(99);
    const double values[] = {0.0, -0.0, 1.0, 3.0, 9.5, 10.0, 20.0, 1.0e300, 1.0e-300, inf, -inf, nan};
    auto any = [&] { return values[std::uniform_int_distribution<int>(0, 11)(random)]; };
    for (int trial = 0; trial < 200; ++trial) {
        for (std::int32_t i = 0; i < 40; ++i) {
            x[i] = i < count ? any() : 0.0;
            y[i] = i < count ? std::uniform_real_distribution<double>(-5.0, 5.0)(random) : 0.0;
            radius[i] = i < count ? any() : 0.0;
            group[i] = i < count ? (trial % 3 == 0 ? any() : 0.0) : nan;
        }
        Body outer;
        outer.x = any();
        outer.y = std::uniform_real_distribution<double>(-5.0, 5.0)(random);
        outer.radius = any();
        outer.group = trial % 3 == 0 ? any() : 0.0;
        const RowCopies copies{x, y, radius, group};
        for (std::int32_t from = 0; from <= count; ++from) {
            std::int32_t expected = from;
            while (expected < count &&
                   !keptByPrefilter(x[expected], y[expected], radius[expected], group[expected], outer)) {
                ++expected;
            }
            ASSERT_EQ(nextCandidateSse2(copies, from, count, outer), expected)
                << "trial " << trial << " from " << from;
#if ORV_ROW_SCAN_AVX
            if (__builtin_cpu_supports("avx")) {
                ASSERT_EQ(nextCandidateAvx(copies, from, count, outer), expected)
                    << "trial " << trial << " from " << from;
            }
#endif
        }
    }
}

// --- the row scan's blocks ---------------------------------------------------------------------

// A block is skipped only when none of its bodies can push: a partner just inside reach, alone
// in a block far from body 0's, on each side of it, in a small world and in a large one that
// the row scan is made to take. The partner overlaps body 0, so both move; bodies 1 to 31 are
// filler that pushes nothing.
TEST(RowScanBlocks, FindThePartnerJustInsideReachOnEverySide) {
    // 2^-21 of the reach inside it, and one ulp inside (the distance rounds to that too).
    for (const double inside : {20.0 * (1.0 - 0x1p-21), std::nextafter(20.0, 0.0)}) {
        for (const Placed& partner : {Placed{inside, 0.0, 10.0, 0.0}, Placed{-inside, 0.0, 10.0, 0.0},
                                      Placed{0.0, inside, 10.0, 0.0}, Placed{0.0, -inside, 10.0, 0.0}}) {
            for (const std::int32_t fillerAfter : {0, rowScanCapacity}) {
                PhysicsWorld world;
                append(world, bodyAt({0.0, 0.0, 10.0, 0.0}));
                appendFiller(world, 31);
                append(world, bodyAt(partner));
                appendFiller(world, fillerAfter);
                PhysicsWorld reference = world;
                separateEveryPair(reference);
                separateBy(world, SeparationPath::rowScan);
                ASSERT_FALSE(sameValue(reference.bodies[32].x, partner.x) &&
                             sameValue(reference.bodies[32].y, partner.y))
                    << "the partner must be pushed";
                for (const std::int32_t i : {0, 32}) {
                    EXPECT_TRUE(sameValue(world.bodies[i].x, reference.bodies[i].x)) << "x of body " << i;
                    EXPECT_TRUE(sameValue(world.bodies[i].y, reference.bodies[i].y)) << "y of body " << i;
                }
            }
        }
    }
}

// A row stops where every box onward lies beyond its outer body, so a push that carries a body
// to lesser y must lower the rows onward of every block and span before it. Body 767, the last
// of span 2, starts 1,400 below the observer (body 1) and beyond its reach of 510; body 0's row
// pushes it 999 up, to 401 from the observer, whose row must then find it past span 1 (all at
// y 5,000) and the blocks of span 2 before its own.
TEST(RowScanBlocks, FindABodyPushedFromBeyondIntoReach) {
    PhysicsWorld world;
    append(world, bodyAt({0.0, 2001.0, 500.0, 0.0}));  // the pusher
    append(world, bodyAt({0.0, 600.0, 10.0, 0.0}));    // the observer
    while (world.bodyCount < 767) {
        // Filler of a group of its own, far in x, beside the pusher in span 0 and far beyond the
        // observer after it.
        const double y = world.bodyCount < blockSize * blocksPerSpan ? 2001.0 : 5000.0;
        append(world, bodyAt({1.0e5 + 8.0 * world.bodyCount, y, 2.0, 77.0}));
    }
    append(world, bodyAt({0.0, 2000.0, 500.0, 0.0}));
    PhysicsWorld reference = world;
    separateEveryPair(reference);
    // Pushed up by 999 to 1,001, then both by the observer's overlap of 109.
    ASSERT_LT(std::fabs(reference.bodies[767].y - 1110.0), 1e-9);
    ASSERT_LT(std::fabs(reference.bodies[1].y - 491.0), 1e-9);
    separateBy(world, SeparationPath::rowScan);
    for (const std::int32_t i : {0, 1, 767}) {
        EXPECT_TRUE(sameValue(world.bodies[i].x, reference.bodies[i].x)) << "x of body " << i;
        EXPECT_TRUE(sameValue(world.bodies[i].y, reference.bodies[i].y)) << "y of body " << i;
    }
}

}  // namespace
