// Bodies placed at rest. A new body's previous position and velocity are 0, so its first step
// would take its whole offset from the origin as displacement and fly off; a body that has
// moved keeps its velocity from step to step. Placed at rest, a body's next step moves it by
// what acts on it alone (gravity, pushes, links).
#ifndef FRAMEWORK_BODY_AT_REST_H
#define FRAMEWORK_BODY_AT_REST_H

#include <cstdint>

// Puts the body of index `body` at (x, y) at rest: its previous position is its position, so
// the next step finds no displacement to take up as velocity, and its velocity is 0.
void placeAtRest(std::int32_t body, double x, double y);

// Creates a body of the given radius, weight (its scale of gravity) and collision group (it
// collides only with bodies of an equal group), placed at rest at (x, y), and returns its
// index; -1 when the physics library has no memory for it.
std::int32_t createBodyAtRest(double x, double y, double radius, double weight, double group = 0.0);

#endif
