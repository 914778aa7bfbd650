"""The C functions under their own names, with their C signatures: doubles come back as
doubles, ints go in as 32-bit ints, a saved world's buffer as a pointer with its size, and a
wrong type is refused instead of garbled (tests/test_bad_input.py has the table of values that
do not fit)."""
import ctypes
import math

import pytest

import orvdynamics as orv


def test_a_new_body_reads_its_creation_values_as_doubles():
    body = orv.orvPhysicsCreate(orv.ORV_BODY)
    assert isinstance(body, int) and body >= 0
    for property_id in (orv.ORV_X, orv.ORV_Y, orv.ORV_GROUP, orv.ORV_RADIUS, orv.ORV_WEIGHT):
        assert orv.orvPhysicsGet(orv.ORV_BODY, property_id, body) == 0.0
    # -1.0 read as a double; undeclared, ctypes would have returned an int of the register.
    user_value = orv.orvPhysicsGet(orv.ORV_BODY, orv.ORV_USER_VALUE, body)
    assert isinstance(user_value, float) and user_value == -1.0


def test_doubles_go_in_exactly_and_link_fields_truncate():
    body = orv.orvPhysicsCreate(orv.ORV_BODY)
    orv.orvPhysicsSet(orv.ORV_BODY, orv.ORV_USER_VALUE, body, 0.1)
    assert orv.orvPhysicsGet(orv.ORV_BODY, orv.ORV_USER_VALUE, body) == 0.1
    link = orv.orvPhysicsCreate(orv.ORV_LINK)
    orv.orvPhysicsSet(orv.ORV_LINK, orv.ORV_LINK_FIRST, link, 2.9)
    orv.orvPhysicsSet(orv.ORV_LINK, orv.ORV_LINK_MODE, link, 21.7)
    assert orv.orvPhysicsGet(orv.ORV_LINK, orv.ORV_LINK_FIRST, link) == 2.0
    assert orv.orvPhysicsGet(orv.ORV_LINK, orv.ORV_LINK_MODE, link) == 21.0
    orv.orvPhysicsSet(orv.ORV_LINK, orv.ORV_LINK_MODE, link, -1)


def test_the_largest_unsigned_index_names_no_record_and_reads_nan():
    assert math.isnan(orv.orvPhysicsGet(orv.ORV_BODY, orv.ORV_X, 2**32 - 1))


@pytest.mark.parametrize("call", [
    lambda: orv.orvPhysicsCreate(7.0),
    lambda: orv.orvPhysicsFactor(orv.ORV_DAMPING, "0.9"),
    lambda: orv.orvPhysicsGet(orv.ORV_BODY, 0.5, 0),
    lambda: orv.orvPhysicsSet(orv.ORV_BODY, orv.ORV_X, 0),
], ids=["float kind", "text value", "float property", "missing value"])
def test_a_wrong_argument_is_refused(call):
    with pytest.raises((ctypes.ArgumentError, TypeError)):
        call()


def test_an_unknown_name_is_no_function():
    with pytest.raises(AttributeError):
        orv.orvPhysicsReset  # noqa: B018


def test_set_motion_writes_the_four_motion_fields_and_nothing_else():
    body = orv.orvPhysicsCreate(orv.ORV_BODY)
    orv.orvPhysicsSetMotion(body, 0.5, -1.5, 2.0, 1e-300)
    assert [orv.orvPhysicsGetMotion(field, body) for field in range(4)] == [0.5, -1.5, 2.0, 1e-300]
    assert [orv.orvPhysicsGet(orv.ORV_BODY, property_id, body) for property_id in (
        orv.ORV_X, orv.ORV_Y, orv.ORV_USER_VALUE)] == [0.0, 0.0, -1.0]


@pytest.mark.parametrize("read", [
    lambda body: orv.orvPhysicsGetMotion(4, body),
    lambda body: orv.orvPhysicsGetMotion(-1, body),
    lambda body: orv.orvPhysicsGetMotion(orv.ORV_MOTION_PREVIOUS_X, 2**32 - 1),
    lambda body: orv.orvPhysicsGetFactor(orv.ORV_X),
    lambda body: orv.orvPhysicsGetFactor(orv.ORV_USER_VALUE + 1),
    lambda body: orv.orvPhysicsGetFactor(-2**31),
], ids=["motion field 4", "motion field -1", "no body", "factor id 0", "factor id 17",
        "factor id -2**31"])
def test_what_names_no_motion_field_or_factor_reads_nan(read):
    assert math.isnan(read(orv.orvPhysicsCreate(orv.ORV_BODY)))


def test_save_state_writes_only_into_a_buffer_that_holds_it():
    size = orv.orvPhysicsSaveState(None, 0)
    assert size >= 72 and size % 8 == 0
    assert orv.orvPhysicsSaveState(None, 2**63 - 1) == size  # null asks, whatever the capacity
    short = bytearray(size - 1)
    assert orv.orvPhysicsSaveState(short, len(short)) == size
    assert short == bytearray(size - 1)
    room = bytearray(b"\xee" * (size + 8))
    assert orv.orvPhysicsSaveState(memoryview(room), size + 8) == size
    assert room[:12] == b"ORVWORLDSAVE" and room[size:] == b"\xee" * 8
    world = (ctypes.c_char * size)()
    assert orv.orvPhysicsSaveState(world, size) == size
    assert world.raw == room[:size]


def test_restore_state_passes_a_null_buffer_and_a_negative_size_to_the_library():
    saved = orv.World().snapshot()
    assert orv.orvPhysicsRestoreState(None, 0) == orv.ORV_RESTORE_NOT_A_SAVED_WORLD
    assert orv.orvPhysicsRestoreState(saved, -1) == orv.ORV_RESTORE_NOT_A_SAVED_WORLD
    assert orv.World().snapshot() == saved


def test_the_state_hash_is_an_unsigned_64_bit_int():
    value = orv.orvPhysicsStateHash()
    assert type(value) is int and 0 <= value < 2**64
    assert orv.orvPhysicsStateHash() == value
