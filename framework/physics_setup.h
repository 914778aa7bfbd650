// The physics world as programs start it, in the window's pixels: damped, with gravity on and
// pulling down the window.
#ifndef FRAMEWORK_PHYSICS_SETUP_H
#define FRAMEWORK_PHYSICS_SETUP_H

constexpr double usualDamping = 0.9;   // velocity multiplier per step
constexpr double usualGravity = 9.81;  // gravity moves a body of weight w by w x 9.81 / 1000 px a step

// In this order: orvPhysicsInitialize (room for the first bodies and links), then the factors
// ORV_DAMPING `damping`, ORV_GRAVITY_STATE ORV_GRAVITY_ON, ORV_GRAVITY_DIRECTION
// ORV_GRAVITY_DOWN and ORV_GRAVITY `gravity`.
void setUpPhysics(double damping = usualDamping, double gravity = usualGravity);

#endif
