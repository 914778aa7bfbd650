#include "framework/body_at_rest.h"

#include <OrvDynamics.h>

// Its previous position at its position, so that the next step takes up no displacement, and
// no velocity: a body used before would otherwise go on at the speed it had.
void placeAtRest(std::int32_t body, double x, double y) {
    const auto index = static_cast<std::uint32_t>(body);
    orvPhysicsSet(ORV_BODY, ORV_X, index, x);
    orvPhysicsSet(ORV_BODY, ORV_Y, index, y);
    orvPhysicsSetMotion(index, x, y, 0.0, 0.0);
}

std::int32_t createBodyAtRest(double x, double y, double radius, double weight, double group) {
    // Without memory for the body it is -1, an index the library's settings ignore.
    const std::int32_t body = orvPhysicsCreate(ORV_BODY);
    const auto index = static_cast<std::uint32_t>(body);
    orvPhysicsSet(ORV_BODY, ORV_RADIUS, index, radius);
    orvPhysicsSet(ORV_BODY, ORV_WEIGHT, index, weight);
    orvPhysicsSet(ORV_BODY, ORV_GROUP, index, group);
    placeAtRest(body, x, y);
    return body;
}
