"""The ORV_ constants of OrvDynamics.h: one numbering for kinds, property ids, factor ids,
factor values and link modes, and the header's version. tests/test_constants.py checks them
against the header, name for name and value for value."""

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
ORV_PREVIOUS_X = 23  # body property: x where the last step's integration left it
ORV_PREVIOUS_Y = 24  # body property: y where the last step's integration left it
ORV_VELOCITY_X = 25  # body property: x velocity, length units per step
ORV_VELOCITY_Y = 26  # body property: y velocity, length units per step

ORV_VERSION_MAJOR = 0
ORV_VERSION_MINOR = 2
ORV_VERSION_PATCH = 0

__all__ = [name for name in dir() if name.startswith("ORV_")]
