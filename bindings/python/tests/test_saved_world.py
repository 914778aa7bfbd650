"""World.snapshot, World.restore and World.state_hash, with the saved bytes and hashes built by
hand from the format's rules (saved_world_rules.py): a round trip that replays the same steps,
every refusal with its code and the world left as it was, and the exact bytes of a small world
in a process of its own."""
import array
import itertools
import json
import math
import struct

import pytest

import orvdynamics as orv
import saved_world_rules as rules
from orvdynamics import RestoreRefused, World

groups = itertools.count(9000)


class Launched:
    """Damping 0.5, gravity off, and a body of its own group launched from the origin with
    velocity (4, 0), stepped once: it moved by 4 and the velocity halved to 2. Each step then
    moves it by the velocity and halves it: 4 -> 6 -> 7. An inert link of its own gives the
    saved world a link to alter."""

    def __init__(self):
        self.world = World()
        self.world.set_damping(0.5)
        self.world.set_gravity(1.0, on=False)
        group = next(groups)
        self.body = self.world.create_body(velocity=(4.0, 0.0), group=group)
        other = self.world.create_body(x=100.0, group=group + 0.5)
        self.link = self.world.create_link(self.body, other, length=1.0, mode=-1)
        self.world.step()
        assert (self.body.position, self.body.velocity) == ((4.0, 0.0), (2.0, 0.0))

    def moves_on_as_before(self):
        self.world.step()
        return (self.body.position, self.body.velocity) == ((6.0, 0.0), (1.0, 0.0))


@pytest.fixture(name="launched")
def launched_fixture():
    return Launched()


def test_a_restored_world_replays_the_same_steps(launched):
    world, body = launched.world, launched.body
    saved, hash_saved = world.snapshot(), world.state_hash()
    world.step(2)
    assert (body.position, body.previous, body.velocity) == ((7.0, 0.0), (7.0, 0.0), (0.5, 0.0))
    after, hash_after = world.snapshot(), world.state_hash()
    assert hash_after != hash_saved
    world.restore(saved)
    assert (body.position, body.previous, body.velocity) == ((4.0, 0.0), (4.0, 0.0), (2.0, 0.0))
    assert (world.snapshot(), world.state_hash()) == (saved, hash_saved)
    world.step(2)
    assert (body.position, body.velocity) == ((7.0, 0.0), (0.5, 0.0))
    assert (world.snapshot(), world.state_hash()) == (after, hash_after)


def test_a_snapshot_is_the_documented_form_of_the_world(launched):
    saved = launched.world.snapshot()
    assert type(saved) is bytes
    bodies, links = rules.counts(saved)
    assert launched.link.index < links and launched.body.index < bodies
    assert len(saved) == 64 + 80 * bodies + 32 * links + 8
    assert saved[:12] == b"ORVWORLDSAVE" and struct.unpack_from("<IQ", saved, 12) == (1, len(saved))
    assert struct.unpack_from("<4d", saved, 32) == (0.5, -1.0, 15.0, 1.0)
    body = struct.unpack_from("<10d", saved, 64 + 80 * launched.body.index)
    assert body[:8] == (4.0, 0.0, launched.body.group, 0.0, 4.0, 0.0, 2.0, 0.0)
    assert rules.reseal(saved) == saved
    assert launched.world.state_hash() == rules.state_hash(saved)


@pytest.mark.parametrize("wrap", [
    bytes, bytearray, memoryview,
    lambda saved: memoryview(bytearray(b"before" + saved + b"after"))[6:-5],
    lambda saved: array.array("B", saved),
], ids=["bytes", "bytearray", "memoryview", "memoryview of a slice", "array"])
def test_restore_takes_any_bytes_like_object(launched, wrap):
    saved = launched.world.snapshot()
    launched.world.step()
    launched.world.restore(wrap(saved))
    assert launched.world.snapshot() == saved
    assert launched.moves_on_as_before()


def with_int32(offset, value):
    return lambda saved: saved[:offset] + struct.pack("<i", value) + saved[offset + 4:]


def with_uint32(offset, value):
    return lambda saved: saved[:offset] + struct.pack("<I", value) + saved[offset + 4:]


def flipped(offset):
    return lambda saved: saved[:offset] + bytes([saved[offset] ^ 0x10]) + saved[offset + 1:]


def resealed(change):
    return lambda saved: rules.reseal(change(saved))


def last_link_field(field, value):
    """The last link's first (0), second (1) or mode (2) set to the double value."""
    def change(saved):
        offset = len(saved) - 8 - 32 + 8 * field
        return saved[:offset] + struct.pack("<d", value) + saved[offset + 8:]
    return resealed(change)


def size_field(delta):
    return resealed(lambda saved: saved[:16] + struct.pack("<Q", len(saved) + delta) + saved[24:])


def body_count(delta):
    return resealed(lambda saved: with_int32(24, rules.counts(saved)[0] + delta)(saved))


# (the saved world altered, the code that refuses it, a word its message must hold)
REFUSED = {
    "garbage": (lambda saved: b"this is no saved world, only some text", -1,
                "not a saved world"),
    "a flipped magic byte": (flipped(3), -1, "not a saved world"),
    "version 0": (with_uint32(12, 0), -1, "not a saved world"),
    "a version one higher": (with_uint32(12, 2), -2, "newer"),
    "the largest version": (with_uint32(12, 2**32 - 1), -2, "newer"),
    "truncated by its checksum": (lambda saved: saved[:-8], -3, "truncated"),
    "truncated by a byte": (lambda saved: saved[:-1], -3, "truncated"),
    "truncated to the header": (lambda saved: saved[:64], -3, "truncated"),
    "the magic alone": (lambda saved: saved[:12], -3, "truncated"),
    "part of the magic": (lambda saved: saved[:3], -3, "truncated"),
    "no bytes": (lambda saved: b"", -3, "truncated"),
    "a byte too many": (lambda saved: saved + b"\0", -3, "too long"),
    "a size field 8 larger": (size_field(8), -3, "truncated"),
    "a flipped byte in a body": (flipped(64 + 80 + 5), -4, "checksum"),
    "a flipped byte in the checksum": (lambda saved: flipped(len(saved) - 1)(saved), -4,
                                       "checksum"),
    "a body more than the size holds": (body_count(1), -5, "counts"),
    "a negative body count": (resealed(with_int32(24, -1)), -5, "counts"),
    "a negative link count": (resealed(with_int32(28, -1)), -5, "counts"),
    "a link mode of 0.5": (last_link_field(2, 0.5), -6, "link"),
    "a link first of NaN": (last_link_field(0, float("nan")), -6, "link"),
    "a link second of -0.0": (last_link_field(1, -0.0), -6, "link"),
    "a link mode of 2**31": (last_link_field(2, 2.0**31), -6, "link"),
    "a link first below -2**31": (last_link_field(0, -(2.0**31) - 1), -6, "link"),
    "a link second of infinity": (last_link_field(1, float("inf")), -6, "link"),
}


@pytest.mark.parametrize("alter, code, word", REFUSED.values(), ids=REFUSED.keys())
def test_a_refused_restore_says_why_and_changes_nothing(launched, alter, code, word):
    world = launched.world
    before, hash_before = world.snapshot(), world.state_hash()
    bad = alter(before)
    assert orv.orvPhysicsRestoreState(bad, len(bad)) == code
    assert (world.snapshot(), world.state_hash()) == (before, hash_before)
    with pytest.raises(RestoreRefused) as refused:
        world.restore(bad)
    assert isinstance(refused.value, ValueError)
    assert refused.value.code == code
    message = str(refused.value)
    assert f"({code})" in message and word in message, message
    assert (world.snapshot(), world.state_hash()) == (before, hash_before)
    assert launched.moves_on_as_before()


def test_each_refusal_has_a_message_of_its_own():
    codes = range(orv.ORV_RESTORE_OUT_OF_MEMORY, orv.ORV_RESTORED)
    messages = {str(RestoreRefused(code)).split(": ", 1)[1] for code in codes}
    assert len(messages) == len(codes)
    assert "memory" in str(RestoreRefused(orv.ORV_RESTORE_OUT_OF_MEMORY))


def test_a_resealed_change_within_the_rules_is_restored(launched):
    # The refusals above are only as good as the resealing: a link end at the largest int32
    # and a mode the step does not know (an inert link) are whole numbers in range.
    saved = launched.world.snapshot()
    changed = last_link_field(2, 7.0)(last_link_field(1, 2.0**31 - 1)(saved))
    launched.world.restore(changed)
    assert (launched.link.second, launched.link.mode) == (2**31 - 1, 7)
    launched.world.restore(saved)
    assert launched.world.snapshot() == saved


def test_the_hash_follows_the_state_and_only_the_state(launched):
    body, world = launched.body, launched.world
    before = world.state_hash()
    assert 0 <= before < 2**64
    body.user_value = 0.5
    assert world.state_hash() != before
    body.user_value = -1.0
    assert world.state_hash() == before


# A world built in a process of its own, so that it holds these records alone.
SMALL_WORLD = r"""
import json, struct
import orvdynamics as orv

world = orv.World()
world.set_damping(0.5)
world.set_gravity(2.0)
a = world.create_body(x=1, y=2, radius=3, group=4, weight=5, user_value=6, velocity=(7, 8))
b = orv.Body(orv.orvPhysicsCreate(orv.ORV_BODY))
b.user_value = struct.unpack("<d", bytes.fromhex("230100000000f8ff"))[0]
link = world.create_link(a, b, length=2.5, mode=orv.ORV_LINK_ANCHORED)
orv.orvPhysicsCreate(orv.ORV_LINK)
print(json.dumps([world.snapshot().hex(), world.state_hash()]))
world.restore(bytes.fromhex("RESTORED"))
print(json.dumps([world.snapshot().hex(), world.state_hash(), world.damping, world.gravity,
                  world.gravity_on, a.position, a.previous, a.velocity, a.group, a.radius,
                  a.weight, a.user_value, orv.orvPhysicsGet(orv.ORV_BODY, orv.ORV_X, b.index),
                  link.first, link.second, link.mode, link.length,
                  orv.orvPhysicsGet(orv.ORV_LINK, orv.ORV_LINK_MODE, 1),
                  orv.orvPhysicsCreate(orv.ORV_BODY)]))
"""


def test_a_small_world_saves_to_the_bytes_worked_out_by_hand(run_python):
    # The body that create_body placed, the raw body (all zero but its user value, here a NaN
    # with its sign and a payload), the anchored link and the raw, inert one; gravity on.
    nan_bits = 0xFFF8000000000123
    placeholder = rules.saved_world(
        (0.5, 11.0, 15.0, 2.0),
        [(1, 2, 4, 3, 1, 2, 7, 8, 5, 6), (0, 0, 0, 0, 0, 0, 0, 0, 0, 0)],
        [(0, 1, 21, 2.5), (-1, -1, -1, 0)])
    user_value = 64 + 80 + 72
    expected = rules.reseal(placeholder[:user_value] + struct.pack("<Q", nan_bits)
                            + placeholder[user_value + 8:])
    # Another world to restore: factors that leave gravity off (direction 0), one body, one
    # balanced link from the body to itself.
    restored = rules.saved_world((0.25, 11.0, 0.0, 1.5),
                                 [(9, 10, 11, 12, 13, 14, 15, 16, 17, 18)], [(0, 0, 22, 3.5)])
    result = run_python(SMALL_WORLD.replace("RESTORED", restored.hex()))
    assert result.returncode == 0, result.stderr
    first, second = (json.loads(line) for line in result.stdout.splitlines())
    assert bytes.fromhex(first[0]) == expected
    # The hash takes the NaN as 0x7ff8000000000000: not the checksum of the saved bytes.
    assert first[1] == rules.state_hash(expected) != struct.unpack("<Q", expected[-8:])[0]
    saved, hash_, *read = second
    assert bytes.fromhex(saved) == restored and hash_ == rules.state_hash(restored)
    # The records keep their indices: body 1 and link 1 are gone (the library reads NaN for
    # them), and the next body created is 1.
    no_body, no_link = read.pop(10), read.pop(14)
    assert math.isnan(no_body) and math.isnan(no_link)
    assert read == [0.25, 1.5, False, [9, 10], [13, 14], [15, 16], 11, 12, 17, 18, 0, 0, 22, 3.5,
                    1]
