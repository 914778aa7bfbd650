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
