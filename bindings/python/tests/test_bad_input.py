"""A table of bad inputs: each is refused with the error the package's README gives, the message
names the argument, and the world is as it was (the same saved world, byte for byte: every
record, every field and the factors; and a probe body that the next step must move exactly as
before). A second table holds the values at the edges that are taken."""
import itertools
import math
import re
import struct

import pytest
from saved_world_rules import COUNTS_OFFSET

import orvdynamics as orv
from orvdynamics import Body, Link, World

groups = itertools.count(5000)


def saved_counts():
    """(bodies, links) as the saved world's header states them."""
    return struct.unpack_from("<ii", World().snapshot(), COUNTS_OFFSET)


def past_the_bodies():
    """An index 995 past the last body: Body(1000) in a world of five."""
    return saved_counts()[0] + 995


def snapshot():
    """The whole world: both counts, the factors and every field of every record."""
    return World().snapshot()


class Scene:
    """Damping 0.5 and gravity off; a probe body of weight 1000 that moves +0.5 in x in the next
    step (placed at 1 by the raw functions, its first step took it to 2 and halved that velocity
    of 1); another body and an inert link to aim bad values at."""

    def __init__(self):
        self.world = World()
        self.world.set_damping(0.5)
        self.world.set_gravity(1.0, on=False)
        group = next(groups)
        self.probe = Body(orv.orvPhysicsCreate(orv.ORV_BODY))
        self.probe.x, self.probe.group, self.probe.weight = 1.0, group, 1000.0
        self.world.step()
        assert self.probe.position == (2.0, 0.0)
        self.body = self.world.create_body(x=7.0, y=8.0, radius=1.0, group=group + 0.5)
        self.link = self.world.create_link(self.probe, self.body, length=3.0, mode=-1)

    def probe_moves_as_before(self):
        self.world.step()
        return self.probe.position == (2.5, 0.0)


@pytest.fixture(name="scene")
def scene_fixture():
    return Scene()


# (call on the scene, the error, the argument the message names)
BAD = {
    # The six functions: values that do not fit their C types.
    "get index 2**33+1": (lambda s: orv.orvPhysicsGet(orv.ORV_BODY, orv.ORV_X, 2**33 + 1),
                          IndexError, "index"),
    "get index -1": (lambda s: orv.orvPhysicsGet(orv.ORV_BODY, orv.ORV_X, -1), IndexError, "index"),
    "get index float": (lambda s: orv.orvPhysicsGet(orv.ORV_BODY, orv.ORV_X, 0.0),
                        TypeError, "index"),
    "get index bool": (lambda s: orv.orvPhysicsGet(orv.ORV_BODY, orv.ORV_X, True),
                       TypeError, "index"),
    "get property 2**31": (lambda s: orv.orvPhysicsGet(orv.ORV_BODY, 2**31, 0),
                           OverflowError, "property"),
    "set index 2**32": (lambda s: orv.orvPhysicsSet(orv.ORV_BODY, orv.ORV_X, 2**32, 1.0),
                        IndexError, "index"),
    "set kind -2**31-1": (lambda s: orv.orvPhysicsSet(-2**31 - 1, orv.ORV_X, 0, 1.0),
                          OverflowError, "kind"),
    "set value text": (lambda s: orv.orvPhysicsSet(orv.ORV_BODY, orv.ORV_X, s.body.index, "1"),
                       TypeError, "value"),
    "set value 10**400": (lambda s: orv.orvPhysicsSet(orv.ORV_BODY, orv.ORV_X, s.body.index,
                                                      10**400), OverflowError, "value"),
    "create kind 2**31": (lambda s: orv.orvPhysicsCreate(2**31), OverflowError, "kind"),
    "create kind bool": (lambda s: orv.orvPhysicsCreate(True), TypeError, "kind"),
    "create kind float": (lambda s: orv.orvPhysicsCreate(7.0), TypeError, "kind"),
    "factor id 2**32": (lambda s: orv.orvPhysicsFactor(2**32 + orv.ORV_DAMPING, 1.0),
                        OverflowError, "id"),
    "factor value None": (lambda s: orv.orvPhysicsFactor(orv.ORV_DAMPING, None),
                          TypeError, "value"),
    # The functions beside the six likewise, and a buffer's size or capacity beyond its end,
    # which the library would read or write past.
    "set_motion index -1": (lambda s: orv.orvPhysicsSetMotion(-1, 0.0, 0.0, 0.0, 0.0),
                            IndexError, "index"),
    "set_motion velocityY text": (lambda s: orv.orvPhysicsSetMotion(s.body.index, 0, 0, 0, "1"),
                                  TypeError, "velocityY"),
    "get_motion field 2**31": (lambda s: orv.orvPhysicsGetMotion(2**31, 0), OverflowError,
                               "field"),
    "get_motion index 2**32": (lambda s: orv.orvPhysicsGetMotion(0, 2**32), IndexError, "index"),
    "get_factor id float": (lambda s: orv.orvPhysicsGetFactor(5.0), TypeError, "id"),
    "save capacity 2**63": (lambda s: orv.orvPhysicsSaveState(None, 2**63), OverflowError,
                            "capacity"),
    "save capacity beyond the buffer": (lambda s: orv.orvPhysicsSaveState(bytearray(8), 9),
                                        ValueError, "capacity"),
    "save buffer bytes": (lambda s: orv.orvPhysicsSaveState(bytes(10**5), 10**5), TypeError,
                          "buffer"),
    "save buffer text": (lambda s: orv.orvPhysicsSaveState("abc", 3), TypeError, "buffer"),
    "restore size beyond the buffer": (
        lambda s: orv.orvPhysicsRestoreState(bytearray(snapshot())[:-8], len(snapshot())),
        ValueError, "size"),
    "restore size -2**63-1": (lambda s: orv.orvPhysicsRestoreState(None, -2**63 - 1),
                              OverflowError, "size"),
    "restore size bool": (lambda s: orv.orvPhysicsRestoreState(snapshot(), True), TypeError,
                          "size"),
    "restore buffer int": (lambda s: orv.orvPhysicsRestoreState(72, 72), TypeError, "buffer"),
    # Records by index.
    "Body(2**32)": (lambda s: Body(2**32).x, IndexError, "index"),
    "Body(-1)": (lambda s: Body(-1), IndexError, "index"),
    "Body(1.0)": (lambda s: Body(1.0), TypeError, "index"),
    "Body('0')": (lambda s: Body("0"), TypeError, "index"),
    "Link(2**32)": (lambda s: Link(2**32).mode, IndexError, "index"),
    # Records past the count: the library would read NaN and drop the write.
    "Body(past).x": (lambda s: Body(past_the_bodies()).x, IndexError, "Body"),
    "Body(past).x = 5": (lambda s: setattr(Body(past_the_bodies()), "x", 5.0), IndexError, "Body"),
    "Body(past).velocity": (lambda s: Body(past_the_bodies()).velocity, IndexError, "Body"),
    "Body(past).previous_x = 1": (lambda s: setattr(Body(past_the_bodies()), "previous_x", 1.0),
                                  IndexError, "Body"),
    "Link(past).mode": (lambda s: Link(saved_counts()[1]).mode, IndexError, "Link"),
    "Link(past).length = 1": (lambda s: setattr(Link(saved_counts()[1]), "length", 1.0),
                              IndexError, "Link"),
    # Body fields.
    "body.x text": (lambda s: setattr(s.body, "x", "big"), TypeError, "x"),
    "body.y nan": (lambda s: setattr(s.body, "y", math.nan), ValueError, "y"),
    "body.radius negative": (lambda s: setattr(s.body, "radius", -1.0), ValueError, "radius"),
    "body.weight bool": (lambda s: setattr(s.body, "weight", True), TypeError, "weight"),
    "body.group infinite": (lambda s: setattr(s.body, "group", math.inf), ValueError, "group"),
    "body.user_value text": (lambda s: setattr(s.body, "user_value", "7"), TypeError, "user_value"),
    "body.previous_y infinite": (lambda s: setattr(s.body, "previous_y", -math.inf),
                                 ValueError, "previous_y"),
    "body.velocity_x text": (lambda s: setattr(s.body, "velocity_x", "1"),
                             TypeError, "velocity_x"),
    "body.velocity one number": (lambda s: setattr(s.body, "velocity", (1.0,)),
                                 TypeError, "velocity"),
    "body.previous[1] nan": (lambda s: setattr(s.body, "previous", (1.0, math.nan)),
                             ValueError, r"previous\[1\]"),
    "body.raduis": (lambda s: setattr(s.body, "raduis", 10), AttributeError, "raduis"),
    "body.index": (lambda s: setattr(s.body, "index", 0), AttributeError, "index"),
    "body.position": (lambda s: setattr(s.body, "position", (0, 0)), AttributeError, "position"),
    # Link fields.
    "link.mode 5": (lambda s: setattr(s.link, "mode", 5), ValueError, "mode"),
    "link.mode 21.0": (lambda s: setattr(s.link, "mode", 21.0), TypeError, "mode"),
    "link.first 2**31": (lambda s: setattr(s.link, "first", 2**31), IndexError, "first"),
    "link.first -1": (lambda s: setattr(s.link, "first", -1), IndexError, "first"),
    "link.first past the bodies": (lambda s: setattr(s.link, "first", past_the_bodies()),
                                   IndexError, "first"),
    "link.second Body(past)": (lambda s: setattr(s.link, "second", Body(past_the_bodies())),
                               IndexError, "second"),
    "link.second a link": (lambda s: setattr(s.link, "second", s.link), TypeError, "second"),
    "link.length negative": (lambda s: setattr(s.link, "length", -2.0), ValueError, "length"),
    "link.lenght": (lambda s: setattr(s.link, "lenght", 3.0), AttributeError, "lenght"),
    # create_body checks every argument before it creates.
    "create_body radius text": (lambda s: s.world.create_body(x=2, radius="big"),
                                TypeError, "radius"),
    "create_body radius negative": (lambda s: s.world.create_body(x=2, radius=-1),
                                    ValueError, "radius"),
    "create_body y nan": (lambda s: s.world.create_body(y=math.nan), ValueError, "y"),
    "create_body weight bool": (lambda s: s.world.create_body(weight=True), TypeError, "weight"),
    "create_body group infinite": (lambda s: s.world.create_body(group=math.inf),
                                   ValueError, "group"),
    "create_body user_value text": (lambda s: s.world.create_body(user_value="x"),
                                    TypeError, "user_value"),
    "create_body velocity of one": (lambda s: s.world.create_body(velocity=(1.0,)),
                                    TypeError, "velocity"),
    "create_body velocity number": (lambda s: s.world.create_body(velocity=5.0),
                                    TypeError, "velocity"),
    "create_body velocity text": (lambda s: s.world.create_body(velocity="ab"),
                                  TypeError, "velocity"),
    "create_body velocity dict": (lambda s: s.world.create_body(velocity={0: 1.0, 1: 2.0}),
                                  TypeError, "velocity"),
    "create_body velocity set": (lambda s: s.world.create_body(velocity={1.0, 2.0}),
                                 TypeError, "velocity"),
    "body.velocity dict": (lambda s: setattr(s.body, "velocity", {"x": 1.0, "y": 2.0}),
                           TypeError, "velocity"),
    "create_body velocity[1] text": (lambda s: s.world.create_body(x=1, velocity=(1.0, "a")),
                                     TypeError, r"velocity\[1\]"),
    "create_body raduis": (lambda s: s.world.create_body(raduis=3), TypeError, "raduis"),
    # create_link likewise.
    "create_link length negative": (lambda s: s.world.create_link(s.probe, s.body, length=-1),
                                    ValueError, "length"),
    "create_link length text": (lambda s: s.world.create_link(s.probe, s.body, length="5"),
                                TypeError, "length"),
    "create_link mode 7": (lambda s: s.world.create_link(s.probe, s.body, length=5, mode=7),
                           ValueError, "mode"),
    "create_link mode bool": (lambda s: s.world.create_link(s.probe, s.body, length=5, mode=True),
                              TypeError, "mode"),
    "create_link second 2**31": (lambda s: s.world.create_link(s.probe, 2**31, length=5),
                                 IndexError, "second"),
    "create_link second past the bodies": (
        lambda s: s.world.create_link(s.probe, past_the_bodies(), length=5), IndexError, "second"),
    "create_link first Body(2**31)": (lambda s: s.world.create_link(Body(2**31), s.body, length=5),
                                      IndexError, "first"),
    "create_link second Body(2**32-1)": (
        lambda s: s.world.create_link(s.probe, Body(2**32 - 1), length=5), IndexError, "second"),
    "create_link second float": (lambda s: s.world.create_link(s.probe, 1.5, length=5),
                                 TypeError, "second"),
    "create_link first a link": (lambda s: s.world.create_link(s.link, s.body, length=5),
                                 TypeError, "first"),
    # Counts and flags; and the factors, which the probe's next step shows unchanged.
    "step -3": (lambda s: s.world.step(-3), ValueError, "count"),
    "step 2.0": (lambda s: s.world.step(2.0), TypeError, "count"),
    "step bool": (lambda s: s.world.step(True), TypeError, "count"),
    "set_gravity on 'no'": (lambda s: s.world.set_gravity(9.8, on="no"), TypeError, "on"),
    "set_gravity on 1": (lambda s: s.world.set_gravity(9.8, on=1), TypeError, "on"),
    "set_gravity strength text": (lambda s: s.world.set_gravity("9.8"), TypeError, "strength"),
    "set_gravity strength nan": (lambda s: s.world.set_gravity(math.nan), ValueError, "strength"),
    "set_damping text": (lambda s: s.world.set_damping("0.5"), TypeError, "damping"),
    "set_damping bool": (lambda s: s.world.set_damping(True), TypeError, "damping"),
    "set_damping infinite": (lambda s: s.world.set_damping(math.inf), ValueError, "damping"),
    "set_damping nan": (lambda s: s.world.set_damping(math.nan), ValueError, "damping"),
    "world.damping": (lambda s: setattr(s.world, "damping", 0.5), AttributeError, "damping"),
    # A saved world is bytes: text, None or a number is a slip, not bytes the library refuses.
    "restore text": (lambda s: s.world.restore("ORVWORLDSAVE"), TypeError, "data"),
    "restore None": (lambda s: s.world.restore(None), TypeError, "data"),
    "restore list": (lambda s: s.world.restore([79, 82, 86]), TypeError, "data"),
}


@pytest.mark.parametrize("call, error, argument", BAD.values(), ids=BAD.keys())
def test_bad_input_is_refused_by_name_and_changes_nothing(scene, call, error, argument):
    before = snapshot()
    with pytest.raises(error) as raised:
        call(scene)
    assert re.search(rf"(?<!\w){argument}(?!\w)", str(raised.value)), str(raised.value)
    assert snapshot() == before
    assert scene.probe_moves_as_before()


def test_the_snapshot_sees_a_new_record_and_a_changed_value(scene):
    # The check above is only as good as the snapshot: it must see what a slip would leave.
    before = snapshot()
    orv.orvPhysicsCreate(orv.ORV_LINK)
    assert snapshot() != before
    before = snapshot()
    scene.body.user_value = 3.0
    assert snapshot() != before
    before = snapshot()
    scene.body.velocity_y = 0.25
    assert snapshot() != before
    scene.body.velocity_y = 0.0


def test_the_probe_sees_a_changed_factor(scene):
    scene.world.set_gravity(9.8, on=True)
    assert not scene.probe_moves_as_before()
    scene.world.set_gravity(1.0, on=False)


def test_a_negative_count_has_one_message():
    with pytest.raises(ValueError, match=r"^count must not be negative, not -3$"):
        World().step(-3)


def test_a_wrong_type_is_named_with_its_type():
    with pytest.raises(TypeError, match=r"^radius must be a real number, not str$"):
        World().create_body(x=2, radius="big")


def test_a_record_past_the_count_is_named_with_the_index_and_the_count(scene):
    bodies, links = saved_counts()
    with pytest.raises(IndexError, match=rf"^Body\({bodies + 995}\) names no body \(the world "
                       rf"has {bodies} bodies\)$"):
        Body(bodies + 995).x = 5.0
    with pytest.raises(IndexError, match=rf"^Link\({links}\) names no link \(the world has "
                       rf"{links} links\)$"):
        Link(links).first  # noqa: B018 (the read is what is refused)
    with pytest.raises(IndexError, match=rf"^second = {bodies} names no body \(the world has "
                       rf"{bodies}\)$"):
        scene.world.create_link(scene.probe, bodies, length=5)


def test_the_counts_follow_creation_and_restore(scene):
    # The package keeps the counts beside the saved world's size, so a restore that leaves the
    # size as it was must still be seen: five links take the room of two bodies (5 * 32 = 2 * 80).
    bodies, links = saved_counts()
    saved = scene.world.snapshot()
    for _ in range(5):
        orv.orvPhysicsCreate(orv.ORV_LINK)
    five_links_more = scene.world.snapshot()
    scene.world.restore(saved)
    with pytest.raises(IndexError):
        Link(links).mode  # noqa: B018
    for _ in range(2):
        orv.orvPhysicsCreate(orv.ORV_BODY)
    assert len(scene.world.snapshot()) == len(five_links_more)
    assert Body(bodies + 1).x == 0.0
    scene.world.restore(five_links_more)
    with pytest.raises(IndexError):
        Body(bodies).x  # noqa: B018
    assert Link(links + 4).mode == -1
    orv.orvPhysicsRestoreState(saved, len(saved))  # the raw function is seen too
    with pytest.raises(IndexError):
        Link(links).mode  # noqa: B018
    # A create the package does not see (the C function itself) changes the size: seen too.
    from orvdynamics.library import library
    assert library().orvPhysicsCreate(orv.ORV_LINK) == links
    assert Link(links).mode == -1


def test_large_values_are_shown_short():
    for call in (lambda: orv.orvPhysicsSet(orv.ORV_BODY, orv.ORV_X, 0, 10**400),
                 lambda: orv.orvPhysicsCreate(-10**400), lambda: Body(10**5000),
                 lambda: World().step(-10**400)):
        with pytest.raises((OverflowError, IndexError, ValueError)) as raised:
            call()
        assert len(str(raised.value)) < 120, str(raised.value)
    with pytest.raises(OverflowError, match=r"^value is too large for a double: a 1329-bit "
                       r"integer$"):
        orv.orvPhysicsSet(orv.ORV_BODY, orv.ORV_X, 0, 10**400)


# Values at the edges that are taken, with what is read back.
def test_values_at_the_edges_are_taken(scene):
    assert math.isnan(orv.orvPhysicsGet(-2**31, 2**31 - 1, 2**32 - 1))  # names no record
    link = scene.world.create_link(0, scene.body, length=0)
    assert (link.first, link.second, link.length, link.mode) == (
        0, scene.body.index, 0.0, orv.ORV_LINK_BALANCED)
    assert all(type(value) is int for value in (link.first, link.second, link.mode))
    link.mode = -1  # inert, as a link is created
    assert link.mode == -1
    last = saved_counts()[0] - 1
    link.first = Body(last)  # the last body there is
    assert link.first == last
    scene.body.user_value = math.nan  # the caller's own value: any double
    assert math.isnan(scene.body.user_value)
    scene.body.radius = 0
    scene.world.step(0)
    assert scene.world.create_body(velocity=[0, 0]).position == (0.0, 0.0)
