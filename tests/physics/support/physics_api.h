// The six exports as function pointers, so that one scenario runs both against the library
// linked on the host and against OrvDynamics.dll loaded at run time on Windows.
#ifndef TESTS_PHYSICS_PHYSICS_API_H
#define TESTS_PHYSICS_PHYSICS_API_H

#include <cstdint>

struct PhysicsApi {
    void (*initialize)();                                            // orvPhysicsInitialize
    void (*factor)(std::int32_t, double);                            // orvPhysicsFactor
    std::int32_t (*create)(std::int32_t);                            // orvPhysicsCreate
    void (*set)(std::int32_t, std::int32_t, std::uint32_t, double);  // orvPhysicsSet
    double (*get)(std::int32_t, std::int32_t, std::uint32_t);        // orvPhysicsGet
    void (*update)();                                                // orvPhysicsUpdate
};

#endif
