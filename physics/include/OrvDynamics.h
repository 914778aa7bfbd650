/*
 * OrvDynamics: one 2D world of circular bodies and links, driven through six C functions
 * that pass only integers and doubles. Records are addressed by the index that
 * orvPhysicsCreate returned; there are no handles, pointers or structures at the boundary.
 *
 * Units are the caller's: positions, radii and link lengths share one length unit,
 * velocities are lengths per step, and each orvPhysicsUpdate call is one fixed step.
 * No function reports an error and none validates the values it stores.
 * Calls must not overlap: the world has no lock.
 */
#ifndef ORV_DYNAMICS_H
#define ORV_DYNAMICS_H

#include <stdint.h>

#if defined(_WIN32)
#  if defined(ORV_BUILDING_LIBRARY)
#    define ORV_API __declspec(dllexport)
#  else
#    define ORV_API __declspec(dllimport)
#  endif
#elif defined(ORV_BUILDING_LIBRARY)
#  define ORV_API __attribute__((visibility("default")))
#else
#  define ORV_API
#endif

/* One numbering for kinds, property ids, factor ids, factor values and link modes.
 * 9, 10, 12 and 14 name nothing; 16 is both a factor id and a body property. */
enum {
    ORV_X = 0,                  /* body property: x of the centre */
    ORV_Y = 1,                  /* body property: y of the centre */
    ORV_GROUP = 2,              /* body property: collision group (bodies collide when equal) */
    ORV_RADIUS = 3,             /* body property: radius */
    ORV_WEIGHT = 4,             /* body property: per-body scale of gravity */
    ORV_DAMPING = 5,            /* factor id: velocity multiplier per step */
    ORV_LINK = 6,               /* kind: a link */
    ORV_BODY = 7,               /* kind: a body */
    ORV_GRAVITY_STATE = 8,      /* factor id: gravity acts when it holds ORV_GRAVITY_ON */
    ORV_GRAVITY_ON = 11,        /* value for ORV_GRAVITY_STATE */
    ORV_GRAVITY_DIRECTION = 13, /* factor id: gravity acts when it holds ORV_GRAVITY_DOWN */
    ORV_GRAVITY_DOWN = 15,      /* value for ORV_GRAVITY_DIRECTION */
    ORV_GRAVITY = 16,           /* factor id: gravity strength, weight * gravity / 1000 per step */
    ORV_USER_VALUE = 16,        /* body property: the caller's own value, never read by the step */
    ORV_LINK_FIRST = 17,        /* link property: index of the first body */
    ORV_LINK_SECOND = 18,       /* link property: index of the second body */
    ORV_LINK_LENGTH = 19,       /* link property: rest length */
    ORV_LINK_MODE = 20,         /* link property: ORV_LINK_ANCHORED, ORV_LINK_BALANCED or inert */
    ORV_LINK_ANCHORED = 21,     /* link mode: the second body is moved, the first stays */
    ORV_LINK_BALANCED = 22      /* link mode: both bodies move about their midpoint */
};

#ifdef __cplusplus
extern "C" {
#endif

/* Reserves room for 25 bodies and 25 links. Changes no record, count or factor;
 * optional, and harmless at any time. */
ORV_API void orvPhysicsInitialize(void);

/* Stores value into the factor named by id (ORV_DAMPING, ORV_GRAVITY_STATE,
 * ORV_GRAVITY_DIRECTION, ORV_GRAVITY). Any other id is ignored. */
ORV_API void orvPhysicsFactor(int32_t id, double value);

/* Creates a body for kind ORV_BODY and a link for any other kind, and returns its index
 * (0, 1, 2, ... per kind). A new body is all 0.0 except its user value, -1.0; a new link has
 * first, second and mode -1 and length 0.0. Returns -1, and changes nothing, when memory
 * runs out. */
ORV_API int32_t orvPhysicsCreate(int32_t kind);

/* Writes one field of the body (kind ORV_BODY) or link (any other kind) at index.
 * Body properties: ORV_X, ORV_Y, ORV_GROUP, ORV_RADIUS, ORV_WEIGHT, ORV_USER_VALUE.
 * Link properties: ORV_LINK_FIRST, ORV_LINK_SECOND, ORV_LINK_MODE (truncated toward zero;
 * NaN stores -1, values beyond the 32-bit range store the nearest limit), ORV_LINK_LENGTH.
 * Other property ids, and indices that name no record, are ignored. */
ORV_API void orvPhysicsSet(int32_t kind, int32_t property, uint32_t index, double value);

/* Reads one field as a double, with the same addressing. Any other body property id reads
 * the user value; any other link property id reads the mode. An index that names no record
 * reads a quiet NaN. */
ORV_API double orvPhysicsGet(int32_t kind, int32_t property, uint32_t index);

/* Advances the world by one step: integration, position save, separation of overlapping
 * bodies of equal group, links, gravity. Active links naming no body are skipped. */
ORV_API void orvPhysicsUpdate(void);

#ifdef __cplusplus
}
#endif

#endif
