// The exports of the library this test program links, as a PhysicsApi.
#ifndef TESTS_PHYSICS_LINKED_API_H
#define TESTS_PHYSICS_LINKED_API_H

#include <OrvDynamics.h>

#include "physics_api.h"

inline PhysicsApi linkedPhysicsApi() {
    return {orvPhysicsInitialize, orvPhysicsFactor,    orvPhysicsCreate,       orvPhysicsSet,
            orvPhysicsGet,        orvPhysicsUpdate,    orvPhysicsSetMotion,    orvPhysicsGetMotion,
            orvPhysicsGetFactor,  orvPhysicsSaveState, orvPhysicsRestoreState, orvPhysicsStateHash};
}

#endif
