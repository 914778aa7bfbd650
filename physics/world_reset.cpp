#include "exact_arithmetic.h"

#include "world_reset.h"

#include "physics_world.h"

void resetPhysicsWorld() {
    // Moving a fresh world in releases the old arrays' storage, so that room is reserved
    // afresh as after load.
    physicsWorld = PhysicsWorld{};
}
