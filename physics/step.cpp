// One fixed step of the world: integration, position save, separation, links, gravity.
// Every formula keeps its written order and grouping (compiled without floating-point
// contraction, exact_arithmetic.h), so results are reproducible bit for bit.
// Nothing here allocates.
#include "exact_arithmetic.h"

#include "step.h"

#include <cmath>

#include <OrvDynamics.h>

#include "direction.h"
#include "float_environment.h"
#include "physics_world.h"
#include "separation/separation.h"

namespace {

// A body takes its displacement since the previous step into its velocity when the
// displacement is the longer of the two, moves by the velocity, and is damped.
void integrate(PhysicsWorld& world) {
    for (std::int32_t i = 0; i < world.bodyCount; ++i) {
        Body& body = world.bodies[i];
        const double dx = body.x - body.prevX;
        const double dy = body.y - body.prevY;
        const double dispLen = std::sqrt(dx * dx + dy * dy);
        const double velLen = std::sqrt(body.velX * body.velX + body.velY * body.velY);
        if (velLen < dispLen) {
            body.velX = dx + body.velX;
            body.velY = body.velY + dy;
        }
        body.x = body.velX + body.x;
        body.y = body.velY + body.y;
        body.velX = world.damping * body.velX;
        body.velY = body.velY * world.damping;
    }
}

// What separation, links and gravity move after this point becomes displacement that the
// next step's integration takes up.
void savePositions(PhysicsWorld& world) {
    for (std::int32_t i = 0; i < world.bodyCount; ++i) {
        Body& body = world.bodies[i];
        body.prevX = body.x;
        body.prevY = body.y;
    }
}

// Body second is put at distance |length| from body first, on the line from first through
// second's former position; first stays. first and second may be the same body.
void applyAnchoredLink(PhysicsWorld& world, std::int32_t first, std::int32_t second, double length) {
    const Body& a = world.bodies[first];
    Body& b = world.bodies[second];
    const Direction d = directionBetween(a, b);
    b.x = a.x + d.cosine * length;
    b.y = a.y + d.sine * length;
}

// Both bodies are put |length| apart about their former midpoint, along their former line.
// Every input is read before the first write, which matters when first and second are the
// same body.
void applyBalancedLink(PhysicsWorld& world, std::int32_t first, std::int32_t second, double length) {
    Body& a = world.bodies[first];
    Body& b = world.bodies[second];
    const Direction d = directionBetween(a, b);
    const double midX = (b.x + a.x) * 0.5;
    const double midY = (b.y + a.y) * 0.5;
    const double half = 0.5 * length;
    const double hx = d.cosine * half;
    const double hy = d.sine * half;
    a.x = midX - hx;
    a.y = midY - hy;
    b.x = hx + midX;
    b.y = hy + midY;
}

void applyLinks(PhysicsWorld& world) {
    for (std::int32_t k = 0; k < world.linkCount; ++k) {
        const Link& link = world.links[k];
        if (link.mode != ORV_LINK_ANCHORED && link.mode != ORV_LINK_BALANCED) {
            continue;
        }
        // An active link that names no body has nothing to act on; the other links still act.
        if (!world.namesBody(static_cast<std::uint32_t>(link.first)) ||
            !world.namesBody(static_cast<std::uint32_t>(link.second))) {
            continue;
        }
        if (link.mode == ORV_LINK_ANCHORED) {
            applyAnchoredLink(world, link.first, link.second, link.length);
        } else {
            applyBalancedLink(world, link.first, link.second, link.length);
        }
    }
}

void applyGravity(PhysicsWorld& world) {
    constexpr double on = ORV_GRAVITY_ON;
    constexpr double down = ORV_GRAVITY_DOWN;
    if (world.gravityState != on || world.gravityDirection != down) {
        return;  // a NaN in either factor keeps gravity off as well
    }
    for (std::int32_t i = 0; i < world.bodyCount; ++i) {
        Body& body = world.bodies[i];
        body.y = (body.weight * world.gravity) / 1000.0 + body.y;
    }
}

}  // namespace

// Not inlined into orvPhysicsUpdate, so that no arithmetic of the step is moved outside the
// floating-point environment that the export holds around it.
ORV_NO_INLINE void stepWorld(PhysicsWorld& world, SeparationPhase separation) {
    integrate(world);
    savePositions(world);
    separation(world);
    applyLinks(world);
    applyGravity(world);
}

void orvPhysicsUpdate(void) {
    const FloatEnvironment environment;
    stepWorld(physicsWorld, separate);
}
