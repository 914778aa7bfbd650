"""The six functions of OrvDynamics.h under their own names, as raw as in C: any kind, any
property id, any value is passed on, and the library's own rules apply (an unknown id reads the
fallback, an index that names no record reads NaN). What they refuse is a value that does not fit
its C type, which ctypes would otherwise wrap to 32 bits without a word: an int32_t argument
outside -2**31 .. 2**31 - 1 raises OverflowError, an index outside 0 .. 2**32 - 1 IndexError,
and a value of the wrong type TypeError. Each error names the argument.

The library is loaded at the first call, so that importing the package, help() and
`from orvdynamics import *` work where there is no library yet."""
from . import checks
from .library import library

__all__ = ["orvPhysicsInitialize", "orvPhysicsFactor", "orvPhysicsCreate", "orvPhysicsSet",
           "orvPhysicsGet", "orvPhysicsUpdate"]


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
    return library().orvPhysicsCreate(kind)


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
