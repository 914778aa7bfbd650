// A small pile under gravity, some of it linked, a few steps into its fall: bodies that
// overlap, move and are held, so that every step changes every kind of field. Built through
// any PhysicsApi, in a world that may already hold records (its indices follow them).
#ifndef TESTS_PHYSICS_PILE_SCENE_H
#define TESTS_PHYSICS_PILE_SCENE_H

#include "physics_api.h"

void buildPileScene(const PhysicsApi& api, int bodies);

#endif
