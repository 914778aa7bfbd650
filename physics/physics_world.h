// The library's one world: bodies and links stored by value in index order, their counts, the
// four world-wide factors, and what the separation keeps from one step to the next. Only the
// library's own sources see it; callers hold indices.
#ifndef PHYSICS_PHYSICS_WORLD_H
#define PHYSICS_PHYSICS_WORLD_H

#include <cstdint>
#include <vector>

#include "records.h"
#include "separation/separation_state.h"

struct PhysicsWorld {
    std::vector<Body> bodies;        // every body, index order
    std::vector<Link> links;         // every link, index order
    std::int32_t bodyCount = 0;      // records in bodies
    std::int32_t linkCount = 0;      // records in links
    double damping = 0.0;            // unitless velocity multiplier per step
    double gravityState = -1.0;      // gravity acts only while this is ORV_GRAVITY_ON
    double gravityDirection = -1.0;  // gravity acts only while this is ORV_GRAVITY_DOWN
    double gravity = 0.0;            // length units per step per 1000 units of weight
    // The fast separation's copies, grid and path choice: working storage, never part of the
    // world's value (a copy of the world starts with storage of its own), and reset with it.
    SeparationState separation;

    // Whether an index names an existing record. A negative index, read as unsigned, is
    // beyond every count.
    bool namesBody(std::uint32_t index) const { return index < static_cast<std::uint32_t>(bodyCount); }
    bool namesLink(std::uint32_t index) const { return index < static_cast<std::uint32_t>(linkCount); }
};

// Built when the library is loaded, before any export can run; released at unload.
extern PhysicsWorld physicsWorld;

#endif
