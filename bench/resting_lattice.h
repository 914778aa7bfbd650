// A world at rest that stays so: bodies on a lattice 30 apart, radius 10, every other pair
// joined by a balanced link of the distance they already have. With damping 0 and gravity off
// every step does the same work.
#ifndef BENCH_RESTING_LATTICE_H
#define BENCH_RESTING_LATTICE_H

#include <cmath>
#include <cstdint>

#include <OrvDynamics.h>

#include "physics/world_reset.h"

inline void buildRestingLattice(std::int32_t bodies) {
    resetPhysicsWorld();
    const std::int32_t columns = static_cast<std::int32_t>(std::ceil(std::sqrt(static_cast<double>(bodies))));
    for (std::int32_t i = 0; i < bodies; ++i) {
        const auto body = static_cast<std::uint32_t>(orvPhysicsCreate(ORV_BODY));
        const double x = (i % columns) * 30.0;
        const double y = (i / columns) * 30.0;
        orvPhysicsSet(ORV_BODY, ORV_X, body, x);
        orvPhysicsSet(ORV_BODY, ORV_Y, body, y);
        orvPhysicsSetMotion(body, x, y, 0.0, 0.0);
        orvPhysicsSet(ORV_BODY, ORV_RADIUS, body, 10.0);
        if (i % 2 == 1) {
            const auto link = static_cast<std::uint32_t>(orvPhysicsCreate(ORV_LINK));
            orvPhysicsSet(ORV_LINK, ORV_LINK_FIRST, link, i - 1);
            orvPhysicsSet(ORV_LINK, ORV_LINK_SECOND, link, i);
            orvPhysicsSet(ORV_LINK, ORV_LINK_LENGTH, link,
                          i % columns == 0 ? std::hypot(30.0 * (columns - 1), 30.0) : 30.0);
            orvPhysicsSet(ORV_LINK, ORV_LINK_MODE, link, ORV_LINK_BALANCED);
        }
    }
}

#endif
