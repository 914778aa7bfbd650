#include "framework/physics_setup.h"

#include <OrvDynamics.h>

void setUpPhysics(double damping, double gravity) {
    orvPhysicsInitialize();
    orvPhysicsFactor(ORV_DAMPING, damping);
    orvPhysicsFactor(ORV_GRAVITY_STATE, ORV_GRAVITY_ON);
    orvPhysicsFactor(ORV_GRAVITY_DIRECTION, ORV_GRAVITY_DOWN);
    orvPhysicsFactor(ORV_GRAVITY, gravity);
}
