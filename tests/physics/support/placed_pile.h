// A pile of bodies with links of both modes whose every field, previous position and velocity
// included, is written before it runs, so that it gives the same bits in a world that other
// tests have used: its bodies are in collision groups of their own and its links name only
// them. Its values are drawn when it is made; running it makes only calls of the interface and
// integer work, so that it can run in any floating-point environment of the caller's.
#ifndef TESTS_PHYSICS_PLACED_PILE_H
#define TESTS_PHYSICS_PLACED_PILE_H

#include <cstdint>
#include <vector>

#include "physics_api.h"

class PlacedPile {
public:
    // Creates its bodies and links through api.
    PlacedPile(const PhysicsApi& api, std::int32_t bodies, std::uint64_t seed);

    // Writes every field, steps, and hashes every readable field of its records (NaNs as one).
    std::uint64_t run(const PhysicsApi& api, int steps) const;

private:
    struct PlacedBody {
        double x, y, radius, group, weight, velocityX, velocityY;
    };
    struct PlacedLink {
        double first, second, length, mode;
    };
    std::int32_t firstBody_ = 0;
    std::int32_t firstLink_ = 0;
    std::vector<PlacedBody> bodies_;
    std::vector<PlacedLink> links_;
};

#endif
