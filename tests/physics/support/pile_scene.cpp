/*
 * Lays bodies out in rows of seven, links some neighbours and steps five times, all through the
 * given api. It sets damping and gravity itself but does not initialize the world.
 */
#include "pile_scene.h"

#include <OrvDynamics.h>

void buildPileScene(const PhysicsApi& api, int bodies) {
    api.factor(ORV_DAMPING, 0.97);
    api.factor(ORV_GRAVITY_STATE, ORV_GRAVITY_ON);
    api.factor(ORV_GRAVITY_DIRECTION, ORV_GRAVITY_DOWN);
    api.factor(ORV_GRAVITY, 30.0);
    for (int i = 0; i < bodies; ++i) {
        const std::int32_t body = api.create(ORV_BODY);
        const auto index = static_cast<std::uint32_t>(body);
        // Bodies 0 and 1 are 13.25 apart with radii 8 and 9, so they start out overlapping.
        const double x = 100.0 + 13.0 * (i % 7) + 0.25 * i;
        const double y = 200.0 - 11.0 * (i / 7);
        api.set(ORV_BODY, ORV_X, index, x);
        api.set(ORV_BODY, ORV_Y, index, y);
        api.set(ORV_BODY, ORV_RADIUS, index, 8.0 + (i % 3));
        api.set(ORV_BODY, ORV_WEIGHT, index, 1.0 + (i % 2));
        api.setMotion(index, x, y, 0.5 * (i % 5) - 1.0, 0.0);
        if (i % 4 == 3) {
            const auto link = static_cast<std::uint32_t>(api.create(ORV_LINK));
            api.set(ORV_LINK, ORV_LINK_FIRST, link, body - 1);
            api.set(ORV_LINK, ORV_LINK_SECOND, link, body);
            api.set(ORV_LINK, ORV_LINK_LENGTH, link, 20.0);
            // Links on bodies 3, 11 and 19 are balanced, those on 7, 15 and 23 anchored.
            api.set(ORV_LINK, ORV_LINK_MODE, link, i % 8 == 3 ? ORV_LINK_BALANCED : ORV_LINK_ANCHORED);
        }
    }
    for (int step = 0; step < 5; ++step)
        api.update();
}
