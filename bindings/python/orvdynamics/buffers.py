"""The bytes of a saved world at the C boundary: Python buffers passed as the pointers of
orvPhysicsSaveState and orvPhysicsRestoreState. A pointer carries no length, so the library
trusts the capacity or size it is given; here each buffer is measured first, and a capacity or
size beyond its end is refused (ValueError) before the library could write or read past it.
None is the null pointer, which the library answers without touching memory."""
import ctypes

from . import checks


def _view(name, value, wanted):
    try:
        return memoryview(value)
    except TypeError:
        raise TypeError(f"{name} must be {wanted} or None, not {type(value).__name__}") from None


def _within(name, view, length, length_name):
    if length > view.nbytes:
        raise ValueError(
            f"{length_name} must not exceed the {view.nbytes} bytes of {name}, not {length}")


def readable(name, value, size, size_name):
    """(pointer argument, size) for bytes the library reads: None, or a copy of any bytes-like
    object's bytes (bytes, bytearray, memoryview, array, ...); size is an int64_t."""
    size = checks.int64(size_name, size)
    if value is None:
        return None, size
    view = _view(name, value, "a bytes-like object")
    _within(name, view, size, size_name)
    return view.tobytes(), size


def writable(name, value, capacity, capacity_name):
    """(pointer argument, capacity) for bytes the library writes in place: None, or a writable,
    contiguous bytes-like object (bytearray, a memoryview of one, a ctypes array, ...)."""
    capacity = checks.int64(capacity_name, capacity)
    if value is None:
        return None, capacity
    view = _view(name, value, "a writable bytes-like object")
    if view.readonly:
        raise TypeError(f"{name} must be writable (a bytearray, say), not {type(value).__name__}")
    if not view.c_contiguous:
        raise TypeError(f"{name} must be contiguous")
    _within(name, view, capacity, capacity_name)
    return (ctypes.c_char * view.nbytes).from_buffer(view.cast("B")), capacity
