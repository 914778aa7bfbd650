"""World, Body and Link over the library, checked on worlds whose steps are worked out by hand.
Each test uses a collision group of its own and bodies of radius 0, so bodies that other tests
left in the process's one world never touch its bodies."""
import itertools

import pytest

import orvdynamics as orv
from orvdynamics import Body, Link, World

groups = itertools.count(1000)


@pytest.fixture(name="world")
def world_fixture():
    world = World()
    world.set_damping(0.0)
    world.set_gravity(0.0, on=False)
    return world


def test_create_body_sets_the_given_fields_and_keeps_the_rest(world):
    body = world.create_body(x=1.5, y=-2.0, radius=3.0, weight=4.0)
    assert isinstance(body, Body)
    assert body.position == (1.5, -2.0)
    assert (body.radius, body.weight, body.group, body.user_value) == (3.0, 4.0, 0.0, -1.0)
    body.user_value = 42.25
    assert orv.orvPhysicsGet(orv.ORV_BODY, orv.ORV_USER_VALUE, body.index) == 42.25


def test_a_body_made_by_the_raw_functions_takes_its_placement_as_its_first_displacement(world):
    # orvPhysicsCreate leaves the previous position and velocity at zero: the first step finds
    # a displacement of (3, 4), takes it as the velocity and moves to (6, 8); damping 0.5
    # halves the velocity. The second step finds no new displacement, moves by (1.5, 2) and
    # halves it again.
    world.set_damping(0.5)
    body = Body(orv.orvPhysicsCreate(orv.ORV_BODY))
    body.x, body.y, body.group = 3.0, 4.0, next(groups)
    world.step()
    assert body.position == (6.0, 8.0)
    world.step()
    assert body.position == (7.5, 10.0)


def test_create_body_places_a_body_at_rest_and_it_stays(world):
    # Its previous position is its position: no displacement, no velocity, no gravity.
    world.set_damping(0.9)
    body = world.create_body(x=30.0, y=105.0, weight=100.0, group=next(groups))
    assert (body.previous_x, body.previous_y) == (30.0, 105.0)
    assert body.velocity == (0.0, 0.0)
    world.step(20)
    assert body.position == (30.0, 105.0)


def test_create_body_with_a_velocity_moves_by_it_in_the_first_step(world):
    # At rest at (3, 4) with velocity (2, -1): the first step finds no displacement, moves by
    # the velocity to (5, 3) and halves it (damping 0.5); the second moves by (1, -0.5).
    world.set_damping(0.5)
    body = world.create_body(x=3.0, y=4.0, velocity=(2.0, -1.0), group=next(groups))
    assert (body.previous_x, body.previous_y) == (3.0, 4.0)
    assert (body.velocity_x, body.velocity_y) == (2.0, -1.0)
    world.step()
    assert body.position == (5.0, 3.0)
    assert body.velocity == (1.0, -0.5)
    world.step()
    assert body.position == (6.0, 2.5)


def test_previous_position_and_velocity_are_fields_of_their_own(world):
    # Damping 0. x: the previous x 4 behind is a displacement of 4, longer than the velocity 0,
    # so it becomes the velocity and the body moves by it. y: previous y = y, and the velocity
    # -3 moves the body by -3. Damping 0 then stops it, and the previous position is where the
    # integration left it.
    body = world.create_body(x=10.0, y=20.0, group=next(groups))
    body.previous_x = 6.0
    assert (body.x, body.velocity_x) == (10.0, 0.0)
    body.velocity_y = -3.0
    assert (body.y, body.previous_y) == (20.0, 20.0)
    world.step()
    assert body.position == (14.0, 17.0)
    assert (body.previous_x, body.previous_y) == (14.0, 17.0)
    assert body.velocity == (0.0, 0.0)


def test_an_anchored_link_moves_its_second_body_to_the_rest_length(world):
    # Both at rest; the link puts the second body at 5 from the first along their line, the
    # x axis (direction 0: cosine 1 and sine 0 exactly).
    group = next(groups)
    first = world.create_body(x=0.0, y=0.0, group=group)
    second = world.create_body(x=10.0, y=0.0, group=group)
    link = world.create_link(first, second.index, length=5.0, mode=orv.ORV_LINK_ANCHORED)
    assert isinstance(link, Link)
    assert (link.first, link.second, link.length, link.mode) == (
        first.index, second.index, 5.0, orv.ORV_LINK_ANCHORED)
    world.step()
    assert first.position == (0.0, 0.0)
    assert second.position == (5.0, 0.0)
    link.mode = -1


def test_gravity_moves_by_weight_times_strength_over_a_thousand(world):
    # At rest at the origin. Weight 500, strength 2: 500 * 2 / 1000 = 1 along +y in the
    # step's last phase.
    world.set_gravity(2.0)
    body = world.create_body(weight=500.0, group=next(groups))
    world.step()
    assert body.position == (0.0, 1.0)
    world.set_gravity(2.0, on=False)
    before = body.position
    world.step()
    # Off: the step takes the last fall up as velocity and moves by it once more; damping 0
    # then stops the body, and no gravity is added.
    assert body.position == (before[0], before[1] + 1.0)


def test_create_body_sets_the_motion_through_its_own_function(world):
    body = world.create_body(x=3.0, y=4.0, velocity=(2.0, -1.0))
    motion = [orv.orvPhysicsGetMotion(field, body.index) for field in (
        orv.ORV_MOTION_PREVIOUS_X, orv.ORV_MOTION_PREVIOUS_Y, orv.ORV_MOTION_VELOCITY_X,
        orv.ORV_MOTION_VELOCITY_Y)]
    assert motion == [3.0, 4.0, 2.0, -1.0]


# Writes in turn to one body launched at (1, 2) with velocity (3, 4): (attribute, value, the
# previous position and the velocity read back after it). Each write keeps what it does not name.
MOTION_WRITES = [
    ("previous_y", 5.0, (1.0, 5.0), (3.0, 4.0)),
    ("velocity_x", -6.0, (1.0, 5.0), (-6.0, 4.0)),
    ("previous_x", 0.5, (0.5, 5.0), (-6.0, 4.0)),
    ("velocity_y", 0.25, (0.5, 5.0), (-6.0, 0.25)),
    ("previous", (7.0, 8.0), (7.0, 8.0), (-6.0, 0.25)),
    ("velocity", [9, 10], (7.0, 8.0), (9.0, 10.0)),
]


def test_a_motion_write_keeps_the_other_fields(world):
    body = world.create_body(x=1.0, y=2.0, velocity=(3.0, 4.0), user_value=11.0)
    for attribute, value, previous, velocity in MOTION_WRITES:
        setattr(body, attribute, value)
        assert (body.previous, body.velocity) == (previous, velocity), attribute
        assert (body.previous_x, body.previous_y, body.velocity_x, body.velocity_y) == (
            *previous, *velocity)
        assert (body.position, body.user_value) == ((1.0, 2.0), 11.0)


def test_a_body_launched_through_the_pairs_moves_by_its_velocity(world):
    # Previous position 2 behind in x (a displacement of 2, longer than the velocity's 1, so
    # it is added: 3) and velocity 1 in y (no displacement): the step moves by (3, 1).
    body = world.create_body(x=10.0, y=10.0, group=next(groups))
    body.previous = (8.0, 10.0)
    body.velocity = (1.0, 1.0)
    world.step()
    assert body.position == (13.0, 11.0)


def test_the_factors_read_back_as_set(world):
    assert (world.damping, world.gravity, world.gravity_on) == (0.0, 0.0, False)
    world.set_damping(0.75)
    world.set_gravity(2.5)
    assert (world.damping, world.gravity, world.gravity_on) == (0.75, 2.5, True)
    factors = [orv.orvPhysicsGetFactor(factor) for factor in (
        orv.ORV_DAMPING, orv.ORV_GRAVITY_STATE, orv.ORV_GRAVITY_DIRECTION, orv.ORV_GRAVITY)]
    assert factors == [0.75, 11.0, 15.0, 2.5]
    world.set_gravity(3.0, on=False)
    assert (world.gravity, world.gravity_on) == (3.0, False)
    assert orv.orvPhysicsGetFactor(orv.ORV_GRAVITY_STATE) == -1.0
    # On, but along a direction the step does not know: gravity does not act.
    world.set_gravity(3.0)
    orv.orvPhysicsFactor(orv.ORV_GRAVITY_DIRECTION, 14.0)
    assert not world.gravity_on
    world.set_gravity(0.0, on=False)


@pytest.mark.parametrize("property_id", [23, 24, 25, 26])
def test_the_ids_after_the_link_modes_are_unknown_body_properties(world, property_id):
    # Once a body's previous position and velocity; now no property: Set ignores them and Get
    # reads the user value, as for any unknown id.
    body = world.create_body(x=1.0, y=2.0, velocity=(3.0, 4.0), user_value=42.5)
    before = world.snapshot()
    orv.orvPhysicsSet(orv.ORV_BODY, property_id, body.index, 99.0)
    assert world.snapshot() == before
    assert orv.orvPhysicsGet(orv.ORV_BODY, property_id, body.index) == 42.5
