// The ORV_ constants of OrvDynamics.h: one numbering for kinds, property ids, factor ids,
// factor values and link modes; the motion fields and the restore codes of the state
// interface; the header's version. test/constants.test.mjs checks them against the header,
// name for name and value for value.

export const ORV_X = 0; // body property: x of the centre
export const ORV_Y = 1; // body property: y of the centre
export const ORV_GROUP = 2; // body property: collision group (bodies collide when equal)
export const ORV_RADIUS = 3; // body property: radius
export const ORV_WEIGHT = 4; // body property: per-body scale of gravity
export const ORV_DAMPING = 5; // factor id: velocity multiplier per step
export const ORV_LINK = 6; // kind: a link
export const ORV_BODY = 7; // kind: a body
export const ORV_GRAVITY_STATE = 8; // factor id: gravity acts when it holds ORV_GRAVITY_ON
export const ORV_GRAVITY_ON = 11; // value for ORV_GRAVITY_STATE
export const ORV_GRAVITY_DIRECTION = 13; // factor id: gravity acts when it holds ORV_GRAVITY_DOWN
export const ORV_GRAVITY_DOWN = 15; // value for ORV_GRAVITY_DIRECTION
export const ORV_GRAVITY = 16; // factor id: gravity strength, weight * gravity / 1000 per step
export const ORV_USER_VALUE = 16; // body property: the caller's own value, never read by the step
export const ORV_LINK_FIRST = 17; // link property: index of the first body
export const ORV_LINK_SECOND = 18; // link property: index of the second body
export const ORV_LINK_LENGTH = 19; // link property: rest length
export const ORV_LINK_MODE = 20; // link property: ORV_LINK_ANCHORED, ORV_LINK_BALANCED or inert
export const ORV_LINK_ANCHORED = 21; // link mode: the second body is moved, the first stays
export const ORV_LINK_BALANCED = 22; // link mode: both bodies move about their midpoint

export const ORV_MOTION_PREVIOUS_X = 0; // x after the last step's integration
export const ORV_MOTION_PREVIOUS_Y = 1; // y after the last step's integration
export const ORV_MOTION_VELOCITY_X = 2; // x velocity, length units per step
export const ORV_MOTION_VELOCITY_Y = 3; // y velocity, length units per step

export const ORV_RESTORED = 0; // the world is now the saved one
export const ORV_RESTORE_NOT_A_SAVED_WORLD = -1; // no saved world's magic number
export const ORV_RESTORE_NEWER_FORMAT = -2; // saved in a format version this library does not know
export const ORV_RESTORE_WRONG_SIZE = -3; // truncated or too long
export const ORV_RESTORE_CHECKSUM_MISMATCH = -4; // the bytes are not those that were saved
export const ORV_RESTORE_COUNTS_DO_NOT_FIT = -5; // the body and link counts do not fit the size
export const ORV_RESTORE_LINK_FIELD_OUT_OF_RANGE = -6; // a link's first, second or mode is no int32
export const ORV_RESTORE_OUT_OF_MEMORY = -7; // no memory for the restored world

export const ORV_VERSION_MAJOR = 0;
export const ORV_VERSION_MINOR = 3;
export const ORV_VERSION_PATCH = 0;
