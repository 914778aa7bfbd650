// What the six exports leave out of a body and of the factors: a body's previous position and
// velocity, written and read, and the four factors read back. Storing and reading only: no
// arithmetic, so no floating-point environment of the library's own.
#include "exact_arithmetic.h"

#include <OrvDynamics.h>

#include "physics_world.h"
#include "returned_double.h"

void orvPhysicsSetMotion(std::uint32_t index, double previousX, double previousY, double velocityX,
                         double velocityY) {
    if (!physicsWorld.namesBody(index)) {
        return;
    }
    Body& body = physicsWorld.bodies[index];
    body.prevX = previousX;
    body.prevY = previousY;
    body.velX = velocityX;
    body.velY = velocityY;
}

double orvPhysicsGetMotion(std::int32_t field, std::uint32_t index) {
    if (!physicsWorld.namesBody(index)) {
        return nothingToRead();
    }
    const Body& body = physicsWorld.bodies[index];
    switch (field) {
    case ORV_MOTION_PREVIOUS_X: return returnedQuietly(body.prevX);
    case ORV_MOTION_PREVIOUS_Y: return returnedQuietly(body.prevY);
    case ORV_MOTION_VELOCITY_X: return returnedQuietly(body.velX);
    case ORV_MOTION_VELOCITY_Y: return returnedQuietly(body.velY);
    default: return nothingToRead();
    }
}

double orvPhysicsGetFactor(std::int32_t id) {
    switch (id) {
    case ORV_DAMPING: return returnedQuietly(physicsWorld.damping);
    case ORV_GRAVITY_STATE: return returnedQuietly(physicsWorld.gravityState);
    case ORV_GRAVITY_DIRECTION: return returnedQuietly(physicsWorld.gravityDirection);
    case ORV_GRAVITY: return returnedQuietly(physicsWorld.gravity);
    default: return nothingToRead();
    }
}
