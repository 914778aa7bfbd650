// A fixture whose every test starts from the world as the library's load builds it: no
// records, no room reserved, the factors at their initial values.
#ifndef TESTS_PHYSICS_FRESH_WORLD_H
#define TESTS_PHYSICS_FRESH_WORLD_H

#include <gtest/gtest.h>

#include "physics/world_reset.h"

class FreshWorld : public testing::Test {
protected:
    void SetUp() override { resetPhysicsWorld(); }
};

#endif
