// Property ids that name no field, as one table that runs against the library linked on the
// host and against the DLL: a write with one of them changes nothing, whatever the index, and a
// read gives the kind's fallback field, a body's user value or a link's mode.
#ifndef TESTS_PHYSICS_UNKNOWN_PROPERTY_IDS_H
#define TESTS_PHYSICS_UNKNOWN_PROPERTY_IDS_H

#include "physics_api.h"

// Expects it of every id of the table. It creates records of its own and reads only them, so
// it runs in a world that other tests have used as well as in an empty one.
void expectUnknownPropertyIdsNameNoField(const PhysicsApi& api);

#endif
