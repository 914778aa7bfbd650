"""How many bodies and links the world holds. The library states its counts only in the header
of a saved world, and saving a large world costs a copy of it, so the counts are read from a
saved world once and kept with its size, which the library answers without copying. A create
through this package adds its record to them; any other change of the size (a create from
outside) has them read again, and a restore through this package forgets them. (A restore by the C
library alone, from outside this package, to a world of the same size but other counts is the
one change this does not see.)"""
import ctypes
import struct

from .library import library

_COUNTS_OFFSET = 24  # two int32, bodies then links, after the magic, version and size
_BODY_BYTES, _LINK_BYTES = 80, 32  # what one record adds to the saved world
_known = None  # (size, bodies, links) of the last saved world read


def counts():
    """(bodies, links) in the world now."""
    global _known
    lib = library()
    size = lib.orvPhysicsSaveState(None, 0)
    if _known is None or _known[0] != size:
        data = bytearray(size)
        buffer = (ctypes.c_char * size).from_buffer(data)
        lib.orvPhysicsSaveState(buffer, size)
        _known = (size, *struct.unpack_from("<ii", data, _COUNTS_OFFSET))
    return _known[1], _known[2]


def created(body):
    """After a create that succeeded: one body (body true) or one link more."""
    global _known
    if _known is not None:
        size, bodies, links = _known
        _known = ((size + _BODY_BYTES, bodies + 1, links) if body
                  else (size + _LINK_BYTES, bodies, links + 1))


def forget():
    """After a restore: the next call reads the counts again."""
    global _known
    _known = None
