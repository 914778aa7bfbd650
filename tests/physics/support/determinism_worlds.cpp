// First, as in the physics' own sources: the worlds' arithmetic (their random positions) must
// give the same bits in every build too, whatever flags a self-check is compiled with.
#include "../../../physics/exact_arithmetic.h"

#include "determinism_worlds.h"

#include <cstring>
#include <limits>

#include <OrvDynamics.h>

#include "portable_numbers.h"

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct Run {
    const PhysicsApi& api;
    std::int32_t bodies = 0;  // records created so far
    std::int32_t links = 0;
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a

    // Every NaN counts as one: which operand's NaN an operation passes on, and its sign, may
    // differ between builds, since the step may swap the two operands of a + or a *.
    void mix(double value) {
        if (value != value) {
            value = nan;
        }
        // Its 64 bits least significant byte first, whatever the machine's byte order.
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (int shift = 0; shift < 64; shift += 8) {
            hash = (hash ^ ((bits >> shift) & 0xffu)) * 1099511628211ull;
        }
    }

    // Makes room for n bodies and m links, and parks every record from an earlier world:
    // bodies out of reach (radius 0, NaN group, no weight) and links inert.
    void prepare(std::int32_t n, std::int32_t m) {
        while (bodies < n) {
            api.create(ORV_BODY);
            ++bodies;
        }
        while (links < m) {
            api.create(ORV_LINK);
            ++links;
        }
        for (std::int32_t i = 0; i < bodies; ++i) {
            api.set(ORV_BODY, ORV_X, i, 0.0);
            api.set(ORV_BODY, ORV_Y, i, 0.0);
            api.set(ORV_BODY, ORV_RADIUS, i, 0.0);
            api.set(ORV_BODY, ORV_GROUP, i, nan);
            api.set(ORV_BODY, ORV_WEIGHT, i, 0.0);
        }
        for (std::int32_t k = 0; k < links; ++k) {
            api.set(ORV_LINK, ORV_LINK_MODE, k, -1.0);
        }
    }

    void body(std::int32_t i, double x, double y, double radius, double group, double weight) {
        api.set(ORV_BODY, ORV_X, i, x);
        api.set(ORV_BODY, ORV_Y, i, y);
        api.set(ORV_BODY, ORV_RADIUS, i, radius);
        api.set(ORV_BODY, ORV_GROUP, i, group);
        api.set(ORV_BODY, ORV_WEIGHT, i, weight);
        api.set(ORV_BODY, ORV_USER_VALUE, i, i + 0.5);
    }

    void link(std::int32_t k, double first, double second, double length, double mode) {
        api.set(ORV_LINK, ORV_LINK_FIRST, k, first);
        api.set(ORV_LINK, ORV_LINK_SECOND, k, second);
        api.set(ORV_LINK, ORV_LINK_LENGTH, k, length);
        api.set(ORV_LINK, ORV_LINK_MODE, k, mode);
    }

    void factors(double damping, double gravity) {
        api.factor(ORV_DAMPING, damping);
        api.factor(ORV_GRAVITY_STATE, ORV_GRAVITY_ON);
        api.factor(ORV_GRAVITY_DIRECTION, ORV_GRAVITY_DOWN);
        api.factor(ORV_GRAVITY, gravity);
    }

    void steps(int count) {
        for (int s = 0; s < count; ++s) {
            api.update();
        }
    }

    // Every readable field of every record.
    void mixAll() {
        const std::int32_t bodyFields[] = {ORV_X, ORV_Y, ORV_GROUP, ORV_RADIUS, ORV_WEIGHT, ORV_USER_VALUE};
        const std::int32_t linkFields[] = {ORV_LINK_FIRST, ORV_LINK_SECOND, ORV_LINK_LENGTH, ORV_LINK_MODE};
        for (std::int32_t i = 0; i < bodies; ++i) {
            for (std::int32_t field : bodyFields) {
                mix(api.get(ORV_BODY, field, i));
            }
        }
        for (std::int32_t k = 0; k < links; ++k) {
            for (std::int32_t field : linkFields) {
                mix(api.get(ORV_LINK, field, k));
            }
        }
    }
};

// The demo's world: the first body dragged in whole units, as a cursor moves it, along a
// path that sweeps, climbs and jumps, the second hanging from it by a balanced link.
void demoWorld(Run& run) {
    run.prepare(2, 1);
    run.factors(0.9, 9.81);
    run.body(0, 50.0, 20.0, 10.0, 0.0, 50.0);
    run.body(1, 50.0, 40.0, 10.0, 0.0, 200.0);
    run.link(0, 0, 1, 25.0, ORV_LINK_BALANCED);
    for (int k = 0; k < 20000; ++k) {
        run.api.update();
        const int sweep = k % 300;
        run.api.set(ORV_BODY, ORV_X, 0, 320.0 + 2.0 * (sweep < 150 ? sweep : 300 - sweep) - 150.0);
        run.api.set(ORV_BODY, ORV_Y, 0, 40.0 + (k % 170) + ((k / 1000) % 3) * 60.0);
    }
    run.mixAll();
}

// A pile of n bodies with radii from 2 to 14 in a box where many overlap, in two groups,
// with n/8 links of both modes between random bodies (sometimes a body and itself).
void pileWorld(Run& run, std::int32_t n, std::uint64_t seed) {
    PortableNumbers numbers(seed);
    const std::int32_t linkCount = n / 8;
    run.prepare(n, linkCount);
    run.factors(0.95, 40.0);
    const double side = 12.0 * n / 10.0 + 60.0;
    // One draw per statement: the order of evaluation of a call's arguments is unspecified.
    for (std::int32_t i = 0; i < n; ++i) {
        const double x = numbers.uniform(0.0, side);
        const double y = numbers.uniform(0.0, side);
        const double radius = numbers.uniform(2.0, 14.0);
        const double group = numbers.below(2);
        const double weight = numbers.uniform(0.5, 3.0);
        run.body(i, x, y, radius, group, weight);
    }
    for (std::int32_t k = 0; k < linkCount; ++k) {
        const std::int32_t first = numbers.below(n);
        const std::int32_t second = numbers.below(n);
        const double length = numbers.uniform(5.0, 40.0);
        const bool anchored = numbers.below(2) == 0;
        run.link(k, first, second, length, anchored ? ORV_LINK_ANCHORED : ORV_LINK_BALANCED);
    }
    run.steps(200);
    run.mixAll();
}

// NaN and infinities in positions, radii, groups, weights, lengths and factors.
void specialValuesWorld(Run& run) {
    run.prepare(10, 6);
    run.factors(nan, 9.81);
    run.body(0, nan, 5.0, 10.0, 0.0, 1.0);
    run.body(1, 3.0, 4.0, nan, 0.0, 1.0);
    run.body(2, 6.0, 2.0, 10.0, nan, 1.0);
    run.body(3, inf, 0.0, 10.0, 0.0, 1.0);
    run.body(4, 1.0, -inf, 10.0, 0.0, inf);
    run.body(5, 2.0, 2.0, inf, 0.0, 1.0);
    run.body(6, 4.0, 3.0, 5.0, 0.0, -inf);
    run.body(7, 5.0, 5.0, 5.0, 0.0, nan);
    run.body(8, -0.0, 0.0, 1.0, 0.0, 0.0);
    run.body(9, 0.0, -0.0, 1.0, 0.0, 0.0);
    run.link(0, 0, 1, 10.0, ORV_LINK_ANCHORED);
    run.link(1, 2, 3, nan, ORV_LINK_BALANCED);
    run.link(2, 4, 5, inf, ORV_LINK_ANCHORED);
    run.link(3, 6, 7, -inf, ORV_LINK_BALANCED);
    run.link(4, 8, 9, 3.0, ORV_LINK_BALANCED);
    run.link(5, 9, 8, -2.0, ORV_LINK_ANCHORED);
    run.steps(5);
    run.factors(0.5, inf);
    run.steps(5);
    run.mixAll();
}

// Overlapping bodies whose groups differ in the last place, in sign of zero (equal) and by
// NaN; more bodies than links and links that name no body, -1 and beyond the last included.
void groupsAndMissingBodiesWorld(Run& run) {
    const std::int32_t n = 40;
    run.prepare(n, 8);
    run.factors(0.9, 0.0);
    const double groups[] = {1.0, 0x1.0000000000001p0, 0.0, -0.0, nan, 2.0};
    for (std::int32_t i = 0; i < n; ++i) {
        run.body(i, 3.0 * (i % 7), 2.5 * (i / 7), 4.0, groups[i % 6], 1.0);
    }
    run.link(0, -1.0, 1.0, 10.0, ORV_LINK_ANCHORED);
    run.link(1, 2.0, -1.0, 10.0, ORV_LINK_BALANCED);
    run.link(2, 3.0, 1e9, 10.0, ORV_LINK_ANCHORED);
    run.link(3, 1e9, 4.0, 10.0, ORV_LINK_BALANCED);
    run.link(4, 5.0, run.bodies, 10.0, ORV_LINK_ANCHORED);
    run.link(5, 6.0, 7.0, 12.0, ORV_LINK_ANCHORED);
    run.link(6, 8.0, 9.0, 12.0, ORV_LINK_BALANCED);
    run.link(7, 10.0, 10.0, 3.0, ORV_LINK_BALANCED);
    run.steps(50);
    run.mixAll();
}

}  // namespace

std::uint64_t runDeterminismWorlds(const PhysicsApi& api) {
    api.initialize();
    Run run{api};
    demoWorld(run);
    for (std::int32_t pile = 0; pile < 12; ++pile) {
        pileWorld(run, 50 + 40 * pile, 1000 + pile);
    }
    specialValuesWorld(run);
    groupsAndMissingBodiesWorld(run);
    return run.hash;
}

// Recorded from runDeterminismWorlds on the Linux host; see the header.
const std::uint64_t determinismHash = 0xb7756f5e3bbc85f4ull;
