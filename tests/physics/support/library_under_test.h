// The library a test program runs against: OrvDynamics.dll loaded by name in the Windows
// builds, the library linked in the others.
#ifndef TESTS_PHYSICS_LIBRARY_UNDER_TEST_H
#define TESTS_PHYSICS_LIBRARY_UNDER_TEST_H

#include "physics_api.h"

#if defined(_WIN32)
#include "dll_api.h"

inline const PhysicsApi& libraryUnderTest() {
    return orvDynamicsDll().api;
}
#else
#include "linked_api.h"

inline const PhysicsApi& libraryUnderTest() {
    static const PhysicsApi linked = linkedPhysicsApi();
    return linked;
}
#endif

#endif
