// Two worlds compared bit for bit (NaN payloads and signed zeros included): one stepped with
// the straightforward separation loop, one with the fast separation phase.
#ifndef TESTS_PHYSICS_WORLD_COMPARISON_H
#define TESTS_PHYSICS_WORLD_COMPARISON_H

#include <cstdint>
#include <cstring>
#include <string>

#include "physics/physics_world.h"
#include "physics/separation/separation.h"

inline std::uint64_t bitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Empty when every field of every body has the same bits in both worlds; otherwise where the
// first difference is.
inline std::string firstDifference(const PhysicsWorld& expected, const PhysicsWorld& got) {
    if (expected.bodyCount != got.bodyCount) {
        return "the body counts differ";
    }
    static const char* const names[] = {"x",     "y",    "group", "radius", "prevX",
                                        "prevY", "velX", "velY",  "weight", "userValue"};
    for (std::int32_t i = 0; i < expected.bodyCount; ++i) {
        const Body& e = expected.bodies[i];
        const Body& g = got.bodies[i];
        const double ev[] = {e.x,     e.y,    e.group, e.radius, e.prevX,
                             e.prevY, e.velX, e.velY,  e.weight, e.userValue};
        const double gv[] = {g.x,     g.y,    g.group, g.radius, g.prevX,
                             g.prevY, g.velX, g.velY,  g.weight, g.userValue};
        for (int f = 0; f < 10; ++f) {
            if (bitsOf(ev[f]) != bitsOf(gv[f])) {
                return "body " + std::to_string(i) + " " + names[f] + ": expected " + std::to_string(ev[f]) +
                       ", got " + std::to_string(gv[f]);
            }
        }
    }
    return {};
}

// A large world's separation with each of its paths forced.
inline void separateByScanningRows(PhysicsWorld& world) {
    separateBy(world, SeparationPath::rowScan);
}
inline void separateByGrid(PhysicsWorld& world) {
    separateBy(world, SeparationPath::grid);
}

#endif
