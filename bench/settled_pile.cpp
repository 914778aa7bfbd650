#include "settled_pile.h"

#include <OrvDynamics.h>

#include "physics/world_reset.h"
#include "programs/pile/box.h"

std::vector<PlacedBody> placePile(std::int32_t count) {
    // pile's own linear congruential generator, from its seed of 1.
    std::uint32_t random = 1;
    const auto below = [&random](std::uint32_t range) {
        random = random * 1664525u + 1013904223u;
        return static_cast<double>((random >> 8) % range);
    };
    std::vector<PlacedBody> bodies;
    for (std::int32_t i = 0; i < count; ++i) {
        const double radius = 4.0 + below(9);
        const double x = below(1001) * pileWidth / 1000.0;
        const double y = below(1001) * pileHeight / 1000.0;
        bodies.push_back({x, y, radius, i % 2});
    }
    return bodies;
}

void makePile(std::int32_t count) {
    resetPhysicsWorld();
    orvPhysicsInitialize();
    orvPhysicsFactor(ORV_DAMPING, pileDamping);
    orvPhysicsFactor(ORV_GRAVITY_STATE, ORV_GRAVITY_ON);
    orvPhysicsFactor(ORV_GRAVITY_DIRECTION, ORV_GRAVITY_DOWN);
    orvPhysicsFactor(ORV_GRAVITY, pileGravity);
    for (const PlacedBody& placed : placePile(count)) {
        const auto index = static_cast<std::uint32_t>(orvPhysicsCreate(ORV_BODY));
        orvPhysicsSet(ORV_BODY, ORV_X, index, placed.x);
        orvPhysicsSet(ORV_BODY, ORV_Y, index, placed.y);
        orvPhysicsSetMotion(index, placed.x, placed.y, 0.0, 0.0);
        orvPhysicsSet(ORV_BODY, ORV_RADIUS, index, placed.radius);
        orvPhysicsSet(ORV_BODY, ORV_GROUP, index, placed.group);
        orvPhysicsSet(ORV_BODY, ORV_WEIGHT, index, pileWeight);
    }
}

void stepPile(std::int32_t count) {
    orvPhysicsUpdate();
    keepInsideBox(0, count, pileWidth, pileHeight);
}
