"""The ORV_ constants of OrvDynamics.h: the one enum that every id of the six comes from
(kinds, properties, factors, their values, link modes); the fields of a body's motion and the
answers of a restore, from the functions beside the six; and the header's version.
tests/test_constants.py checks them against the header, name for name and value for value."""

ORV_X = 0  # body property: x of the centre
ORV_Y = 1  # body property: y of the centre
ORV_GROUP = 2  # body property: collision group (bodies collide when equal)
ORV_RADIUS = 3  # body property: radius
ORV_WEIGHT = 4  # body property: per-body scale of gravity
ORV_DAMPING = 5  # factor id: velocity multiplier per step
ORV_LINK = 6  # kind: a link
ORV_BODY = 7  # kind: a body
ORV_GRAVITY_STATE = 8  # factor id: gravity acts when it holds ORV_GRAVITY_ON
ORV_GRAVITY_ON = 11  # value for ORV_GRAVITY_STATE
ORV_GRAVITY_DIRECTION = 13  # factor id: gravity acts when it holds ORV_GRAVITY_DOWN
ORV_GRAVITY_DOWN = 15  # value for ORV_GRAVITY_DIRECTION
ORV_GRAVITY = 16  # factor id: gravity strength, weight * gravity / 1000 per step
ORV_USER_VALUE = 16  # body property: the caller's own value, never read by the step
ORV_LINK_FIRST = 17  # link property: index of the first body
ORV_LINK_SECOND = 18  # link property: index of the second body
ORV_LINK_LENGTH = 19  # link property: rest length
ORV_LINK_MODE = 20  # link property: ORV_LINK_ANCHORED, ORV_LINK_BALANCED or inert
ORV_LINK_ANCHORED = 21  # link mode: the second body is moved, the first stays
ORV_LINK_BALANCED = 22  # link mode: both bodies move about their midpoint

# The fields orvPhysicsGetMotion reads (a numbering of their own, not property ids).
ORV_MOTION_PREVIOUS_X = 0  # x after the last step's integration, length units
ORV_MOTION_PREVIOUS_Y = 1  # y after the last step's integration, length units
ORV_MOTION_VELOCITY_X = 2  # x velocity, length units per step
ORV_MOTION_VELOCITY_Y = 3  # y velocity, length units per step

# What orvPhysicsRestoreState returns; on every refusal (a negative code) the world is as it was.
ORV_RESTORED = 0  # the world is now the saved one
ORV_RESTORE_NOT_A_SAVED_WORLD = -1  # no saved world's magic number (or a format version 0)
ORV_RESTORE_NEWER_FORMAT = -2  # saved in a format version this library does not know
ORV_RESTORE_WRONG_SIZE = -3  # truncated or too long
ORV_RESTORE_CHECKSUM_MISMATCH = -4  # the bytes are not those that were saved
ORV_RESTORE_COUNTS_DO_NOT_FIT = -5  # the body and link counts do not fit the size
ORV_RESTORE_LINK_FIELD_OUT_OF_RANGE = -6  # a link's first, second or mode is not a 32-bit integer
ORV_RESTORE_OUT_OF_MEMORY = -7  # no memory for the restored world

ORV_VERSION_MAJOR = 0
ORV_VERSION_MINOR = 3
ORV_VERSION_PATCH = 0

__all__ = [name for name in dir() if name.startswith("ORV_")]
