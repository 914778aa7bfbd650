/*
 * OrvDynamics: one 2D world of circular bodies and links, driven through six C functions
 * that pass only integers and doubles. Records are addressed by the index that
 * orvPhysicsCreate returned; there are no handles or structures at the boundary, and no
 * pointer but the bytes of a saved world (beyond the six, below).
 *
 * The library has no units of its own: whatever unit the caller measures positions in is the
 * unit of radii and link lengths too, velocities are in it per step, and each
 * orvPhysicsUpdate call is one fixed step. Values are stored as given, never checked, and no
 * function reports an error except that orvPhysicsCreate returns -1 when memory runs out
 * (and, beyond the six, a refused restore returns its reason). No exception leaves the
 * library.
 * Calls must not overlap: the world has no lock.
 *
 * Floating-point environment: orvPhysicsSet and orvPhysicsUpdate (and, beyond the six, the
 * state's save, restore and hash) compute in an environment of their own, round to nearest
 * with every exception masked and no flushing of subnormals (flush-to-zero and
 * denormals-are-zero off), and put back the caller's on return exactly: rounding, masks, flush
 * settings and exception flags, so that the library neither traps nor raises a flag the caller
 * can see, and the caller's settings do not change its results. On x86 that is the SSE control
 * register and the x87 control word and flags; elsewhere the whole <fenv.h> environment.
 * orvPhysicsInitialize, orvPhysicsFactor, orvPhysicsCreate, orvPhysicsGet and the motion and
 * factor reads and writes do no floating-point arithmetic and touch no setting. On 32-bit x86
 * the calling convention returns a double in an x87 register: loading a subnormal there raises
 * the x87 denormal-operand flag (a trap only where the caller unmasked that non-IEEE
 * exception), as it does for any function returning a double on that platform.
 *
 * Same bits everywhere: every value that is not a NaN comes out bit for bit the same on every
 * platform, compiler and build of the library, whatever the caller's floating-point settings.
 * A NaN stays a NaN, but its sign and payload may differ between machines (infinity minus
 * infinity is 0xfff8000000000000 on x86, 0x7ff8000000000000 on most others) and, where an
 * operation of the step may take its two operands in either order, between builds.
 *
 * Calling convention: the platform's default C convention, with undecorated names; on 32-bit
 * Windows that is cdecl (the caller pops the arguments, doubles are returned in the x87
 * register), written out as ORV_CALL below. A caller that loads the library by name declares
 * the functions the same way.
 */
#ifndef ORV_DYNAMICS_H
#define ORV_DYNAMICS_H

#include <stdint.h>

/* The library's version: a program compiled against this header can compare it with what it
 * needs. From 1.0 on only a new major version may break callers; before it, a minor one may. */
#define ORV_VERSION_MAJOR 0
#define ORV_VERSION_MINOR 3
#define ORV_VERSION_PATCH 0

#if defined(_WIN32)
#if defined(ORV_BUILDING_LIBRARY)
#define ORV_API __declspec(dllexport)
#else
#define ORV_API __declspec(dllimport)
#endif
#elif defined(ORV_BUILDING_LIBRARY)
#define ORV_API __attribute__((visibility("default")))
#else
#define ORV_API
#endif

/* The calling convention, spelled out on Windows so that a caller compiled to another default
 * (MSVC's /Gz makes stdcall the default on 32-bit x86) still calls cdecl and links against the
 * undecorated names. It changes nothing for a caller with the usual default. */
#if defined(_WIN32)
#define ORV_CALL __cdecl
#else
#define ORV_CALL
#endif

/* Every id the six take comes from this one enum, 0 to 22: kinds, properties, factors, their
 * values and link modes.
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

/* Makes room for 25 bodies and 25 links up front, so that building a small scene never
 * moves the arrays; an array that already has that room is left alone. Changes no record, count
 * or factor. Optional (creation works without it), and harmless at any time and any number
 * of times. If memory runs out it reserves nothing more and the world stays as it was. */
ORV_API void ORV_CALL orvPhysicsInitialize(void);

/* Stores value, unchecked, into the world-wide factor named by id:
 *   ORV_DAMPING            multiplies every velocity once per step (initially 0.0)
 *   ORV_GRAVITY_STATE      gravity acts only while this is ORV_GRAVITY_ON, 11.0 (initially -1.0)
 *   ORV_GRAVITY_DIRECTION  gravity acts only while this is ORV_GRAVITY_DOWN, 15.0 (initially -1.0)
 *   ORV_GRAVITY            moves each body by weight * gravity / 1000 along +y per step (initially 0.0)
 * Any other id is ignored. Factors cannot be read back; only orvPhysicsUpdate reads them. */
ORV_API void ORV_CALL orvPhysicsFactor(int32_t id, double value);

/* Appends a body for kind ORV_BODY, and a link for any other kind, and returns its index:
 * bodies and links are numbered separately, 0, 1, 2, ... in order of creation, and are never
 * removed. A new body is 0.0 in every field (position, group, radius, weight, and the previous
 * position and velocity that only the step changes) except its user value, -1.0. Its previous
 * position is then the origin, so the first step takes its whole offset from the origin as
 * displacement; orvPhysicsSetMotion, below, places it at rest instead. A new link has first,
 * second and mode -1 (inert) and length 0.0. When memory runs out the record is not appended,
 * no count changes, and the result is -1. */
ORV_API int32_t ORV_CALL orvPhysicsCreate(int32_t kind);

/* Writes one field of the body at index (kind ORV_BODY) or of the link at index (any other
 * kind), and nothing else.
 *   Body: ORV_X, ORV_Y, ORV_GROUP, ORV_RADIUS, ORV_WEIGHT and ORV_USER_VALUE take value
 *         exactly, unchecked (a negative radius is stored as it is). A body's previous
 *         position and velocity have no property id: the next step takes a write of ORV_X or
 *         ORV_Y as displacement (orvPhysicsSetMotion, below, sets them).
 *   Link: ORV_LINK_LENGTH takes value exactly. ORV_LINK_FIRST, ORV_LINK_SECOND and
 *         ORV_LINK_MODE take value truncated toward zero (2.9 stores 2, -0.5 stores 0);
 *         NaN stores -1, and values at or beyond the 32-bit signed range, infinities
 *         included, store the nearest limit.
 * Any other property id is ignored. An index at or beyond the count of its kind (a negative
 * index passed as unsigned among them) names no record, and the call is ignored. */
ORV_API void ORV_CALL orvPhysicsSet(int32_t kind, int32_t property, uint32_t index, double value);

/* Reads one field of the body or link at index, with the addressing of orvPhysicsSet, and
 * changes nothing. Double fields come back bit for bit as stored, except that on 32-bit x86
 * a signalling NaN comes back quiet (the calling convention returns doubles in an x87
 * register). Link integer fields are returned converted exactly to double. Any body property
 * id other than ORV_X .. ORV_WEIGHT reads the user value; any link property id other than
 * ORV_LINK_FIRST, ORV_LINK_SECOND and ORV_LINK_LENGTH reads the mode. An index that names no
 * record reads a quiet NaN. */
ORV_API double ORV_CALL orvPhysicsGet(int32_t kind, int32_t property, uint32_t index);

/* Advances the world by one fixed step, in five phases over every body and link:
 * integration (a body takes its displacement since the last step into its velocity when that
 * is the longer, moves by the velocity, and the velocity is damped), position save,
 * separation (each ordered pair of bodies that overlap and have exactly the same group is
 * pushed apart by the overlap, one pair after another), links (an ORV_LINK_ANCHORED link moves its second body to
 * length from the first; an ORV_LINK_BALANCED link moves both about their midpoint), and
 * gravity. Writes body positions, previous positions and velocities only; reads no user value;
 * allocates nothing. An active link whose first or second names no body is skipped, and the
 * other links still act. */
ORV_API void ORV_CALL orvPhysicsUpdate(void);

/* ---------------------------------------------------------------------------------------------
 * Beyond the six: the world's whole state.
 *
 * The functions below extend the six above and change nothing of what they do: no id, value
 * or default of the six gains a meaning. They reach what the six leave out (a body's previous
 * position and velocity, the factors read back) and the world as one value: saved to bytes,
 * restored from them, and hashed, so that a world can be stored, sent, restored on another
 * machine and compared. orvPhysicsSaveState, orvPhysicsRestoreState and orvPhysicsStateHash
 * compute in the library's floating-point environment, as orvPhysicsUpdate does; the others
 * only store or read.
 * ------------------------------------------------------------------------------------------- */

/* The fields orvPhysicsGetMotion reads. */
enum {
    ORV_MOTION_PREVIOUS_X = 0, /* x after the last step's integration, length units */
    ORV_MOTION_PREVIOUS_Y = 1, /* y after the last step's integration, length units */
    ORV_MOTION_VELOCITY_X = 2, /* x velocity, length units per step */
    ORV_MOTION_VELOCITY_Y = 3  /* y velocity, length units per step */
};

/* What orvPhysicsRestoreState returns. On every refusal (a negative code) the world is
 * exactly as it was. */
enum {
    ORV_RESTORED = 0,                         /* the world is now the saved one */
    ORV_RESTORE_NOT_A_SAVED_WORLD = -1,       /* no saved world's magic number (or a null buffer, a
                                             negative size, a format version 0) */
    ORV_RESTORE_NEWER_FORMAT = -2,            /* saved in a format version this library does not know */
    ORV_RESTORE_WRONG_SIZE = -3,              /* truncated or too long: fewer or more bytes than the
                                             size the saved world states */
    ORV_RESTORE_CHECKSUM_MISMATCH = -4,       /* the bytes are not those that were saved */
    ORV_RESTORE_COUNTS_DO_NOT_FIT = -5,       /* the body and link counts do not fit the size */
    ORV_RESTORE_LINK_FIELD_OUT_OF_RANGE = -6, /* a link's first, second or mode is not a whole
                                                 number in the 32-bit signed range */
    ORV_RESTORE_OUT_OF_MEMORY = -7            /* no memory for the restored world */
};

/* Writes a body's previous position and velocity, the fields that only the step changes
 * otherwise, and nothing else. The next step takes position minus previous position as
 * displacement, adds it to the velocity where it is the longer, and moves the body by the
 * velocity: SetMotion(i, x, y, 0, 0) at the body's position (x, y) places it at rest, and
 * SetMotion(i, x, y, vx, vy) launches it, moving it by exactly (vx, vy) in that step. Values
 * are stored exactly, unchecked. An index that names no body changes nothing. */
ORV_API void ORV_CALL orvPhysicsSetMotion(uint32_t index, double previousX, double previousY,
                                          double velocityX, double velocityY);

/* Reads one of a body's ORV_MOTION_ fields, bit for bit as stored (on 32-bit x86 a signalling
 * NaN comes back quiet, as from orvPhysicsGet). Any other field, or an index that names no
 * body, reads a quiet NaN. */
ORV_API double ORV_CALL orvPhysicsGetMotion(int32_t field, uint32_t index);

/* Reads back the factor that orvPhysicsFactor writes for id: ORV_DAMPING,
 * ORV_GRAVITY_STATE, ORV_GRAVITY_DIRECTION or ORV_GRAVITY. Any other id reads a quiet NaN. */
ORV_API double ORV_CALL orvPhysicsGetFactor(int32_t id);

/* Writes the whole world (both counts, the four factors, every field of every body and link)
 * into buffer in the saved-world format (little-endian on every machine, each double's exact
 * bits, checksummed; docs/physics.md writes it out) when capacity is at least the size it needs,
 * and writes nothing otherwise. Returns that size in bytes either way: a null buffer, or any
 * capacity too small, asks for it. Changes nothing of the world. */
ORV_API int64_t ORV_CALL orvPhysicsSaveState(void* buffer, int64_t capacity);

/* Replaces the whole world with the one saved in the size bytes at buffer, and returns
 * ORV_RESTORED; or refuses, returning one of the ORV_RESTORE_ codes, and changes nothing. The
 * records keep the indices they were saved with; the separation's working storage is kept. */
ORV_API int32_t ORV_CALL orvPhysicsRestoreState(const void* buffer, int64_t size);

/* A 64-bit hash of the world's state: the checksum of its saved form, taken with every NaN
 * written as 0x7ff8000000000000 (docs/physics.md defines it). Two worlds whose non-NaN values are
 * the same bits, and whose NaNs sit in the same fields, hash alike on every machine and build.
 * Allocates nothing and changes nothing. */
ORV_API uint64_t ORV_CALL orvPhysicsStateHash(void);

#ifdef __cplusplus
}
#endif

#endif
