// OrvDynamics.dll loaded at run time and its exports looked up by name, as a foreign
// caller would, for the Windows build's tests. Loaded once per process.
#ifndef TESTS_PHYSICS_DLL_API_H
#define TESTS_PHYSICS_DLL_API_H

#include <string>

#include "physics_api.h"

struct LoadedDll {
    PhysicsApi api{};     // every pointer set when problem is empty
    std::string problem;  // what went wrong while loading; empty when nothing did
};

const LoadedDll& orvDynamicsDll();

#endif
