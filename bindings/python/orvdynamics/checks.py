"""The checks every value passes before it reaches the library. ctypes alone would wrap an
integer to its C width (2**32 reads index 0) and name no argument in its errors; these checks
refuse instead, and each error names the argument.

bool is a number to Python, but never here: True as an index, a kind or a radius is far more
likely a slip than a wish, so a bool is refused wherever a number is asked for, and only a bool
is taken where a flag is asked for."""
import collections.abc
import math
import numbers
import operator

INT32_MIN, INT32_MAX = -(2**31), 2**31 - 1
INT64_MIN, INT64_MAX = -(2**63), 2**63 - 1
UINT32_MAX = 2**32 - 1


def _kind_of(value):
    return type(value).__name__


def shown(value):
    """value as an error text shows it: short, however large (10**308 would print 309 digits,
    and str() refuses an int of more than a few thousand)."""
    if isinstance(value, int) and abs(value) >= 10**20:
        return f"{'a negative' if value < 0 else 'a'} {value.bit_length()}-bit integer"
    text = str(value)
    return text if len(text) <= 40 else text[:37] + "..."


def integer(name, value):
    """value as an int; TypeError unless it is an integer (int or anything with __index__)."""
    if isinstance(value, bool):
        raise TypeError(f"{name} must be an integer, not bool")
    try:
        return operator.index(value)
    except TypeError:
        raise TypeError(f"{name} must be an integer, not {_kind_of(value)}") from None


def _signed(name, value, bits, smallest, largest):
    value = integer(name, value)
    if not smallest <= value <= largest:
        raise OverflowError(
            f"{name} must fit a {bits}-bit signed integer ({smallest} to {largest}), "
            f"not {shown(value)}")
    return value


def int32(name, value):
    """An argument of C type int32_t: OverflowError when it does not fit."""
    return _signed(name, value, 32, INT32_MIN, INT32_MAX)


def int64(name, value):
    """An argument of C type int64_t (a size in bytes): OverflowError when it does not fit."""
    return _signed(name, value, 64, INT64_MIN, INT64_MAX)


def index(name, value, largest=UINT32_MAX):
    """A record's index: IndexError outside 0 to largest (the C type's range, uint32_t)."""
    value = integer(name, value)
    if not 0 <= value <= largest:
        raise IndexError(f"{name} must be from 0 to {largest}, not {shown(value)}")
    return value


def real(name, value, finite=False, non_negative=False):
    """value as a float; TypeError unless it is a real number, ValueError when finite or
    non_negative is asked for and it is not, OverflowError when it is too large for a double."""
    if isinstance(value, bool) or not isinstance(value, numbers.Real):
        raise TypeError(f"{name} must be a real number, not {_kind_of(value)}")
    try:
        result = float(value)
    except OverflowError:
        raise OverflowError(f"{name} is too large for a double: {shown(value)}") from None
    if finite and not math.isfinite(result):
        raise ValueError(f"{name} must be finite, not {result}")
    if non_negative and not result >= 0.0:
        raise ValueError(f"{name} must not be negative, not {result}")
    return result


def flag(name, value):
    """A flag: TypeError unless it is True or False."""
    if not isinstance(value, bool):
        raise TypeError(f"{name} must be True or False, not {_kind_of(value)}")
    return value


def count(name, value):
    """A number of times: a non-negative integer (ValueError when negative)."""
    value = integer(name, value)
    if value < 0:
        raise ValueError(f"{name} must not be negative, not {shown(value)}")
    return value


def one_of(name, value, allowed):
    """An integer id that must be one of allowed, a {value: name} table."""
    value = integer(name, value)
    if value not in allowed:
        names = ", ".join(f"{label} ({number})" for number, label in allowed.items())
        raise ValueError(f"{name} must be one of {names}, not {shown(value)}")
    return value


def pair(name, value):
    """Two real numbers in order: a sequence of two (a tuple, a list, an array). A dict or a
    set has two members but no first and second, and a string is no pair of numbers."""
    if (isinstance(value, (str, bytes, bytearray, collections.abc.Mapping, collections.abc.Set))
            or not hasattr(value, "__getitem__") or not hasattr(value, "__len__")
            or len(value) != 2):
        raise TypeError(f"{name} must be a sequence of two real numbers, not {_kind_of(value)}")
    return (real(f"{name}[0]", value[0], finite=True), real(f"{name}[1]", value[1], finite=True))
