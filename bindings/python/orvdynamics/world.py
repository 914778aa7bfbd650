"""A Pythonic view of the library's one world: World creates, steps, saves and restores, Body
and Link read and write one record's fields as properties. Each object holds only an index, as a
C caller does; every value read comes from the library, nothing is cached.

Every value is checked before anything is written (orvdynamics.checks), and a call that creates
checks all of its arguments before it creates: a refused call leaves the world as it was. A
record must exist to be read or written, and a link's ends must be bodies that exist: the
library would read NaN for an index past its count and drop a write to it without a word, so
here either raises IndexError, naming the index and the count."""
from . import checks, record_counts
from . import constants as orv
from .functions import orvPhysicsSaveState
from .library import library
from .restore_refused import RestoreRefused

_LINK_MODES = {orv.ORV_LINK_ANCHORED: "ORV_LINK_ANCHORED",
               orv.ORV_LINK_BALANCED: "ORV_LINK_BALANCED", -1: "inert"}


def _real(**options):
    return lambda name, value: checks.real(name, value, **options)


def _field(kind, property_id, name, check, doc, convert=float):
    def get(self):
        return convert(library().orvPhysicsGet(kind, property_id, self._existing()))

    def put(self, value):
        library().orvPhysicsSet(kind, property_id, self._existing(), check(name, value))

    return property(get, put, doc=doc)


_MOTION_FIELDS = (orv.ORV_MOTION_PREVIOUS_X, orv.ORV_MOTION_PREVIOUS_Y, orv.ORV_MOTION_VELOCITY_X,
                  orv.ORV_MOTION_VELOCITY_Y)


def _motion(index):
    get = library().orvPhysicsGetMotion
    return [get(field, index) for field in _MOTION_FIELDS]


def _motion_property(first, count, check, doc):
    """The motion fields first .. first + count - 1 as one property (a pair when count is 2).
    SetMotion writes all four fields, so a write reads the four and changes only its own."""
    def get(self):
        values = tuple(_motion(self._existing())[first:first + count])
        return values if count > 1 else values[0]

    def put(self, value):
        checked = check(value)
        index = self._existing()
        motion = _motion(index)
        motion[first:first + count] = checked if count > 1 else [checked]
        library().orvPhysicsSetMotion(index, *motion)

    return property(get, put, doc=doc)


def _motion_component(field, name, doc):
    return _motion_property(field, 1, lambda value: checks.real(name, value, finite=True), doc)


def _motion_pair(field, name, doc):
    return _motion_property(field, 2, lambda value: checks.pair(name, value), doc)


def _body_index(name, value):
    """A link end: a Body, or the index of one, that names a body of the world. A Body's index
    passes the integer's checks too (the link stores a 32-bit signed integer)."""
    if isinstance(value, Body):
        value = value.index
    elif isinstance(value, _Record):
        raise TypeError(f"{name} must be a Body or a body index, not {type(value).__name__}")
    index = checks.index(name, value, checks.INT32_MAX)
    bodies = record_counts.counts()[0]
    if index >= bodies:
        raise IndexError(f"{name} = {index} names no body (the world has {bodies})")
    return index


def _link_end(name, value):
    return float(_body_index(name, value))


def _link_mode(name, value):
    return float(checks.one_of(name, value, _LINK_MODES))


def _link_integer(value):
    # The link's integer fields come back as doubles that hold them exactly.
    return int(value) if value == value else value


class _Record:
    """A body or a link, by its index: equal when of the same kind and index."""

    __slots__ = ("_index",)
    # Each kind says which of record_counts.counts() is its count (_COUNTED) and how its
    # records are called, one and many (_NOUNS).

    def __init__(self, index):
        self._index = checks.index("index", index)

    def _existing(self):
        """The index, once it names a record the world holds."""
        held = record_counts.counts()[self._COUNTED]
        if self._index >= held:
            singular, plural = self._NOUNS
            counted = singular if held == 1 else plural
            raise IndexError(f"{self!r} names no {singular} (the world has {held} {counted})")
        return self._index

    @property
    def index(self):
        """The record's index in its list, as orvPhysicsCreate returned it."""
        return self._index

    def __eq__(self, other):
        return type(other) is type(self) and other._index == self._index

    def __hash__(self):
        return hash((type(self), self._index))

    def __repr__(self):
        return f"{type(self).__name__}({self._index})"


class Body(_Record):
    """A circular body, by its index. Positions, radii and speeds are in the caller's units.

    The next step starts from the position, the previous position and the velocity, three
    fields of their own: where the displacement since the previous position is longer than the
    velocity it is added to the velocity, and the body moves by the velocity. So with previous
    position = position and velocity (vx, vy) the body moves by exactly (vx, vy). The previous
    position and the velocity are the body's motion (orvPhysicsSetMotion, orvPhysicsGetMotion);
    writing one component or pair of it keeps the others."""

    __slots__ = ()
    _COUNTED = 0
    _NOUNS = ("body", "bodies")

    x = _field(orv.ORV_BODY, orv.ORV_X, "x", _real(finite=True), "x of the centre")
    y = _field(orv.ORV_BODY, orv.ORV_Y, "y", _real(finite=True), "y of the centre")
    group = _field(orv.ORV_BODY, orv.ORV_GROUP, "group", _real(finite=True),
                   "collision group: bodies collide when equal")
    radius = _field(orv.ORV_BODY, orv.ORV_RADIUS, "radius", _real(finite=True, non_negative=True),
                    "radius, not negative")
    weight = _field(orv.ORV_BODY, orv.ORV_WEIGHT, "weight", _real(finite=True),
                    "per-body scale of gravity")
    user_value = _field(orv.ORV_BODY, orv.ORV_USER_VALUE, "user_value", _real(),
                        "the caller's own value, any double")
    previous_x = _motion_component(orv.ORV_MOTION_PREVIOUS_X, "previous_x",
                                   "x the next step measures the displacement from (after a "
                                   "step: where its integration left the body)")
    previous_y = _motion_component(orv.ORV_MOTION_PREVIOUS_Y, "previous_y",
                                   "y the next step measures the displacement from")
    velocity_x = _motion_component(orv.ORV_MOTION_VELOCITY_X, "velocity_x",
                                   "x velocity, length units per step (after a step: damped)")
    velocity_y = _motion_component(orv.ORV_MOTION_VELOCITY_Y, "velocity_y",
                                   "y velocity, length units per step")
    previous = _motion_pair(orv.ORV_MOTION_PREVIOUS_X, "previous",
                            "(previous_x, previous_y); set a pair to write both")
    velocity = _motion_pair(orv.ORV_MOTION_VELOCITY_X, "velocity",
                            "(velocity_x, velocity_y); set a pair to write both")

    @property
    def position(self):
        """(x, y) of the centre."""
        return (self.x, self.y)


class Link(_Record):
    """A link between two bodies, by its index. first, second and mode read back as ints."""

    __slots__ = ()
    _COUNTED = 1
    _NOUNS = ("link", "links")

    first = _field(orv.ORV_LINK, orv.ORV_LINK_FIRST, "first", _link_end,
                   "index of the first body (set a Body or an index)", _link_integer)
    second = _field(orv.ORV_LINK, orv.ORV_LINK_SECOND, "second", _link_end,
                    "index of the second body (set a Body or an index)", _link_integer)
    length = _field(orv.ORV_LINK, orv.ORV_LINK_LENGTH, "length",
                    _real(finite=True, non_negative=True), "rest length, not negative")
    mode = _field(orv.ORV_LINK, orv.ORV_LINK_MODE, "mode", _link_mode,
                  "ORV_LINK_ANCHORED, ORV_LINK_BALANCED or -1 (inert)", _link_integer)


class World:
    """The library's one world. Every World object is a view of the same world: records are
    never removed, and only restore replaces the world as a whole (with the one a snapshot
    saved, its records at the indices they were saved with).

    create_body places a body at rest: its previous position is its position, so its first
    step finds no displacement. A velocity given to create_body is how far that first step
    moves it (before damping). (A body made with orvPhysicsCreate alone has its previous
    position at the origin, so its first step takes its whole offset from the origin as
    displacement.)"""

    __slots__ = ()

    def __init__(self):
        library().orvPhysicsInitialize()

    @property
    def damping(self):
        """The velocity multiplier applied once per step, as set_damping set it (0.0 at first)."""
        return library().orvPhysicsGetFactor(orv.ORV_DAMPING)

    @property
    def gravity(self):
        """Gravity's strength, as set_gravity set it (0.0 at first), whether on or off."""
        return library().orvPhysicsGetFactor(orv.ORV_GRAVITY)

    @property
    def gravity_on(self):
        """Whether gravity acts: its state factor holds ORV_GRAVITY_ON and its direction
        ORV_GRAVITY_DOWN, as set_gravity(..., on=True) leaves them (neither at first)."""
        factor = library().orvPhysicsGetFactor
        return (factor(orv.ORV_GRAVITY_STATE) == orv.ORV_GRAVITY_ON
                and factor(orv.ORV_GRAVITY_DIRECTION) == orv.ORV_GRAVITY_DOWN)

    def set_damping(self, damping):
        """The velocity multiplier applied once per step."""
        damping = checks.real("damping", damping, finite=True)
        library().orvPhysicsFactor(orv.ORV_DAMPING, damping)

    def set_gravity(self, strength, on=True):
        """Gravity along +y: each step moves a body by weight * strength / 1000 while it is on."""
        strength = checks.real("strength", strength, finite=True)
        on = checks.flag("on", on)
        lib = library()
        lib.orvPhysicsFactor(orv.ORV_GRAVITY_STATE, orv.ORV_GRAVITY_ON if on else -1.0)
        lib.orvPhysicsFactor(orv.ORV_GRAVITY_DIRECTION, orv.ORV_GRAVITY_DOWN)
        lib.orvPhysicsFactor(orv.ORV_GRAVITY, strength)

    def create_body(self, *, x=0.0, y=0.0, radius=0.0, group=0.0, weight=0.0, user_value=-1.0,
                    velocity=(0.0, 0.0)):
        """A new body with the given fields (the others as the library creates them), at rest
        unless velocity, a pair (vx, vy), says how far its first step takes it before damping."""
        fields = {
            orv.ORV_X: checks.real("x", x, finite=True),
            orv.ORV_Y: checks.real("y", y, finite=True),
            orv.ORV_RADIUS: checks.real("radius", radius, finite=True, non_negative=True),
            orv.ORV_GROUP: checks.real("group", group, finite=True),
            orv.ORV_WEIGHT: checks.real("weight", weight, finite=True),
            orv.ORV_USER_VALUE: checks.real("user_value", user_value),
        }
        velocity = checks.pair("velocity", velocity)
        index = self._create(orv.ORV_BODY)
        lib = library()
        for property_id, value in fields.items():
            lib.orvPhysicsSet(orv.ORV_BODY, property_id, index, value)
        # At rest where it is placed (no displacement for the first step to take up), or
        # launched by exactly the velocity.
        lib.orvPhysicsSetMotion(index, fields[orv.ORV_X], fields[orv.ORV_Y], *velocity)
        return Body(index)

    def create_link(self, first, second, *, length, mode=orv.ORV_LINK_BALANCED):
        """A new link between two bodies (Body objects or indices). The mode is set last, so
        the link is inert until both ends and the length are in place."""
        fields = {
            orv.ORV_LINK_FIRST: _link_end("first", first),
            orv.ORV_LINK_SECOND: _link_end("second", second),
            orv.ORV_LINK_LENGTH: checks.real("length", length, finite=True, non_negative=True),
            orv.ORV_LINK_MODE: _link_mode("mode", mode),
        }
        index = self._create(orv.ORV_LINK)
        put = library().orvPhysicsSet
        for property_id, value in fields.items():
            put(orv.ORV_LINK, property_id, index, value)
        return Link(index)

    def step(self, count=1):
        """Advances the world by count fixed steps (0 or more)."""
        count = checks.count("count", count)
        update = library().orvPhysicsUpdate
        for _ in range(count):
            update()

    def snapshot(self):
        """The whole world (counts, factors, every field of every record) as bytes in the
        library's saved-world format: the same on every machine, and what restore takes."""
        data = bytearray(orvPhysicsSaveState(None, 0))
        orvPhysicsSaveState(data, len(data))
        return bytes(data)

    def restore(self, data):
        """Replaces the whole world with the one a snapshot saved in data (bytes, bytearray,
        memoryview or any bytes-like object). RestoreRefused, which carries the library's code,
        when data is not such a world; the world is then as it was."""
        try:
            saved = memoryview(data).tobytes()
        except TypeError:
            raise TypeError(
                f"data must be a bytes-like object, not {type(data).__name__}") from None
        record_counts.forget()
        code = library().orvPhysicsRestoreState(saved, len(saved))
        if code != orv.ORV_RESTORED:
            raise RestoreRefused(code)

    def state_hash(self):
        """The world's 64-bit state hash, an int: alike for worlds of the same state on every
        machine and build (NaNs count as alike wherever they sit in the same fields)."""
        return library().orvPhysicsStateHash()

    @staticmethod
    def _create(kind):
        index = library().orvPhysicsCreate(kind)
        if index < 0:
            raise MemoryError("OrvDynamics could not grow its world")
        record_counts.created(kind == orv.ORV_BODY)
        return index
