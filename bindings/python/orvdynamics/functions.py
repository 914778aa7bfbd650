"""The functions of OrvDynamics.h under their own names, the six and those beside them, as raw
as in C: any kind, any property id, any value is passed on, and the library's own rules apply
(an unknown id reads the fallback, an index that names no record reads NaN, bytes that are not
a saved world are refused with a code). What they refuse is a value that does not fit its C
type, which ctypes would otherwise wrap without a word: an int32_t or int64_t argument outside
its range raises OverflowError, an index outside 0 .. 2**32 - 1 IndexError, and a value of the
wrong type TypeError. A saved world's buffer is None (the null pointer) or a bytes-like object,
and a size or capacity beyond its end raises ValueError (orvdynamics.buffers). Each error names
the argument.

The library is loaded at the first call, so that importing the package, help() and
`from orvdynamics import *` work where there is no library yet."""
from . import buffers, checks, record_counts
from . import constants as orv
from .library import library

__all__ = ["orvPhysicsInitialize", "orvPhysicsFactor", "orvPhysicsCreate", "orvPhysicsSet",
           "orvPhysicsGet", "orvPhysicsUpdate", "orvPhysicsSetMotion", "orvPhysicsGetMotion",
           "orvPhysicsGetFactor", "orvPhysicsSaveState", "orvPhysicsRestoreState",
           "orvPhysicsStateHash"]


def orvPhysicsInitialize():
    """Reserves room for 25 bodies and 25 links; changes no record, count or factor."""
    library().orvPhysicsInitialize()


def orvPhysicsFactor(id, value):  # noqa: A002 (the header's name)
    """Stores value into the world-wide factor named by id (ORV_DAMPING, ORV_GRAVITY_STATE,
    ORV_GRAVITY_DIRECTION, ORV_GRAVITY); any other id is ignored."""
    id = checks.int32("id", id)  # noqa: A001
    value = checks.real("value", value)
    library().orvPhysicsFactor(id, value)


def orvPhysicsCreate(kind):
    """Appends a body for kind ORV_BODY, a link for any other kind; returns its index, or -1
    when memory runs out."""
    kind = checks.int32("kind", kind)
    index = library().orvPhysicsCreate(kind)
    if index >= 0:
        record_counts.created(kind == orv.ORV_BODY)
    return index


def orvPhysicsSet(kind, property, index, value):  # noqa: A002 (the header's name)
    """Writes one field of the body (kind ORV_BODY) or link (any other kind) at index."""
    kind = checks.int32("kind", kind)
    property = checks.int32("property", property)  # noqa: A001
    index = checks.index("index", index)
    value = checks.real("value", value)
    library().orvPhysicsSet(kind, property, index, value)


def orvPhysicsGet(kind, property, index):  # noqa: A002 (the header's name)
    """Reads one field of the body (kind ORV_BODY) or link (any other kind) at index, as a
    float; NaN when index names no record."""
    kind = checks.int32("kind", kind)
    property = checks.int32("property", property)  # noqa: A001
    index = checks.index("index", index)
    return library().orvPhysicsGet(kind, property, index)


def orvPhysicsUpdate():
    """Advances the world by one fixed step."""
    library().orvPhysicsUpdate()


def orvPhysicsSetMotion(index, previousX, previousY, velocityX, velocityY):  # noqa: N803
    """Writes the previous position and velocity of the body at index, and nothing else:
    (i, x, y, 0, 0) at its position (x, y) places it at rest, (i, x, y, vx, vy) launches it by
    exactly (vx, vy) in the next step. An index that names no body changes nothing."""
    index = checks.index("index", index)
    values = [checks.real(name, value) for name, value in (
        ("previousX", previousX), ("previousY", previousY), ("velocityX", velocityX),
        ("velocityY", velocityY))]
    library().orvPhysicsSetMotion(index, *values)


def orvPhysicsGetMotion(field, index):
    """Reads one ORV_MOTION_ field of the body at index, as a float; NaN for any other field or
    an index that names no body."""
    field = checks.int32("field", field)
    index = checks.index("index", index)
    return library().orvPhysicsGetMotion(field, index)


def orvPhysicsGetFactor(id):  # noqa: A002 (the header's name)
    """Reads back the factor orvPhysicsFactor writes for id (ORV_DAMPING, ORV_GRAVITY_STATE,
    ORV_GRAVITY_DIRECTION, ORV_GRAVITY); NaN for any other id."""
    id = checks.int32("id", id)  # noqa: A001
    return library().orvPhysicsGetFactor(id)


def orvPhysicsSaveState(buffer, capacity):
    """Writes the saved world into buffer (a writable bytes-like object) when capacity is at
    least the size it needs, and nothing otherwise; returns that size either way. None, or a
    capacity too small, asks for it."""
    buffer, capacity = buffers.writable("buffer", buffer, capacity, "capacity")
    return library().orvPhysicsSaveState(buffer, capacity)


def orvPhysicsRestoreState(buffer, size):
    """Replaces the world with the one saved in the first size bytes of buffer (a bytes-like
    object) and returns ORV_RESTORED, or refuses with an ORV_RESTORE_ code and changes
    nothing."""
    buffer, size = buffers.readable("buffer", buffer, size, "size")
    record_counts.forget()
    return library().orvPhysicsRestoreState(buffer, size)


def orvPhysicsStateHash():
    """The world's 64-bit state hash, as an int from 0 to 2**64 - 1."""
    return library().orvPhysicsStateHash()
