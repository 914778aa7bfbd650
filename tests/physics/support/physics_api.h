// The library's exports as function pointers (the six, then the state interface beside them), so that one scenario runs both against the library
// linked on the host and against OrvDynamics.dll loaded at run time on Windows.
#ifndef TESTS_PHYSICS_PHYSICS_API_H
#define TESTS_PHYSICS_PHYSICS_API_H

#include <cstdint>

struct PhysicsApi {
    void (*initialize)();                                              // orvPhysicsInitialize
    void (*factor)(std::int32_t, double);                              // orvPhysicsFactor
    std::int32_t (*create)(std::int32_t);                              // orvPhysicsCreate
    void (*set)(std::int32_t, std::int32_t, std::uint32_t, double);    // orvPhysicsSet
    double (*get)(std::int32_t, std::int32_t, std::uint32_t);          // orvPhysicsGet
    void (*update)();                                                  // orvPhysicsUpdate
    void (*setMotion)(std::uint32_t, double, double, double, double);  // orvPhysicsSetMotion
    double (*getMotion)(std::int32_t, std::uint32_t);                  // orvPhysicsGetMotion
    double (*getFactor)(std::int32_t);                                 // orvPhysicsGetFactor
    std::int64_t (*saveState)(void*, std::int64_t);                    // orvPhysicsSaveState
    std::int32_t (*restoreState)(const void*, std::int64_t);           // orvPhysicsRestoreState
    std::uint64_t (*stateHash)();                                      // orvPhysicsStateHash
};

#endif
