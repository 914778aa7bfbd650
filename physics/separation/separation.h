// The separation phase of the step: every ordered pair (j, l), outer index j and inner index
// l both over every body in index order, self-pairs included, each measured with the
// positions as the pairs before it left them.
#ifndef PHYSICS_SEPARATION_H
#define PHYSICS_SEPARATION_H

#include "../physics_world.h"

// Visits every ordered pair in order: the written loop, quadratic in the bodies. It is the
// reference the fast phase is tested against, and its fallback when memory runs out.
void separateEveryPair(PhysicsWorld& world);

// The same results bit for bit, found without visiting every pair: a vector scan of each row
// in small worlds; in large ones a spatial grid, or the scan skipping blocks of bodies far from
// the row's body, whichever cost less lately.
void separate(PhysicsWorld& world);

// The same, with the path for a world larger than the row scan's own storage forced, so that
// tests reach both; separate() chooses by the cost of the previous steps.
enum class SeparationPath { chosen, rowScan, grid };
void separateBy(PhysicsWorld& world, SeparationPath path);

#endif
