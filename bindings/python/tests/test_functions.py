"""The six functions under their own names, with their C signatures: doubles come back as
doubles, ints go in as 32-bit ints, and a wrong type is refused instead of garbled
(tests/test_bad_input.py has the table of values that do not fit)."""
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
