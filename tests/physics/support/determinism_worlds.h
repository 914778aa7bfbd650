// A fixed set of worlds run one after another in one world of the library, with one hash
// over every readable field of every body and link after each: the demo's two linked bodies
// dragged for 20,000 steps, twelve random piles with mixed radii, two groups and links of
// both modes, and worlds of NaN, infinities, unequal groups and links that name no body.
// Every build of the library, on every platform, must give the same hash.
#ifndef TESTS_PHYSICS_DETERMINISM_WORLDS_H
#define TESTS_PHYSICS_DETERMINISM_WORLDS_H

#include <cstdint>

#include "physics_api.h"

// Needs a world that nobody has touched (a process of its own).
std::uint64_t runDeterminismWorlds(const PhysicsApi& api);

// The hash of runDeterminismWorlds, recorded once from the host build. Its correctness comes
// from the MPFR check of atan2, cos and sin and from the exact tests of the step; its job is
// to show that every build computes the same.
extern const std::uint64_t determinismHash;

#endif
