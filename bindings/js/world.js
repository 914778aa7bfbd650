// World, Body and Link: the library's world from JavaScript, with the names of the Python
// package's (camelCase). A World is an instance of the module of its own; Body and Link hold
// only their world and index, as a C caller holds an index, and read every value from the
// library. Every value is checked before anything is written (checks.js), and a call that
// creates checks all of its arguments before it creates: a refused call changes nothing.
import * as checks from './checks.js';
import * as orv from './constants.js';
import { instantiate } from './module.js';

const linkModes = new Map([
  [orv.ORV_LINK_ANCHORED, 'ORV_LINK_ANCHORED'],
  [orv.ORV_LINK_BALANCED, 'ORV_LINK_BALANCED'],
  [-1, 'inert'],
]);

// Why each refusal of orvPhysicsRestoreState refused: its code, its name and what it means.
const refusals = new Map(
  [
    [orv.ORV_RESTORE_NOT_A_SAVED_WORLD, 'ORV_RESTORE_NOT_A_SAVED_WORLD', 'the bytes are not a saved world'],
    [orv.ORV_RESTORE_NEWER_FORMAT, 'ORV_RESTORE_NEWER_FORMAT', 'it was saved in a format version this library does not know'],
    [orv.ORV_RESTORE_WRONG_SIZE, 'ORV_RESTORE_WRONG_SIZE', 'it is truncated or too long: not the size it states'],
    [orv.ORV_RESTORE_CHECKSUM_MISMATCH, 'ORV_RESTORE_CHECKSUM_MISMATCH', 'the bytes are not those that were saved (the checksum differs)'],
    [orv.ORV_RESTORE_COUNTS_DO_NOT_FIT, 'ORV_RESTORE_COUNTS_DO_NOT_FIT', 'its body and link counts do not fit its size'],
    [
      orv.ORV_RESTORE_LINK_FIELD_OUT_OF_RANGE,
      'ORV_RESTORE_LINK_FIELD_OUT_OF_RANGE',
      "a link's first, second or mode is not a whole number in the 32-bit signed range",
    ],
    [orv.ORV_RESTORE_OUT_OF_MEMORY, 'ORV_RESTORE_OUT_OF_MEMORY', 'there is no memory for the restored world'],
  ].map(([code, name, text]) => [code, [name, text]]),
);

// A saved world that the library refused, with its reason; the world is as it was.
export class RestoreError extends Error {
  constructor(code) {
    const [reason, text] = refusals.get(code) ?? [`code ${code}`, 'the library refused it'];
    super(`the saved world was not restored: ${text} (${reason})`);
    this.name = 'RestoreError';
    this.code = code; // the ORV_RESTORE_ constant's value
    this.reason = reason; // its name
  }
}

function bodyField(property, name, check) {
  return {
    get() {
      return this.world.library.orvPhysicsGet(orv.ORV_BODY, property, this.index);
    },
    set(value) {
      this.world.library.orvPhysicsSet(orv.ORV_BODY, property, this.index, check(name, value));
    },
  };
}

// A field that only the step changes otherwise, written with the other three as they are.
function motionField(field, name) {
  return {
    get() {
      return this.world.library.orvPhysicsGetMotion(field, this.index);
    },
    set(value) {
      const motion = [0, 1, 2, 3].map((f) => this.world.library.orvPhysicsGetMotion(f, this.index));
      motion[field] = checks.real(name, value, { finite: true });
      this.world.library.orvPhysicsSetMotion(this.index, ...motion);
    },
  };
}

function linkField(property, name, check, read = (value) => value) {
  return {
    get() {
      return read(this.world.library.orvPhysicsGet(orv.ORV_LINK, property, this.index));
    },
    set(value) {
      this.world.library.orvPhysicsSet(orv.ORV_LINK, property, this.index, check(name, value, this.world));
    },
  };
}

const finite = (name, value) => checks.real(name, value, { finite: true });
const length = (name, value) => checks.real(name, value, { finite: true, nonNegative: true });
const anyDouble = (name, value) => checks.real(name, value);
const linkMode = (name, value) => checks.oneOf(name, value, linkModes);

// A link's end: a Body of the same world, or the index of one (a 32-bit signed field).
function linkEnd(name, value, world) {
  if (value instanceof Body) {
    if (value.world !== world) throw new TypeError(`${name} is a body of another world`);
    return value.index;
  }
  if (value instanceof Link) throw new TypeError(`${name} must be a Body or a body index, not Link`);
  return checks.index(name, value, checks.INT32_MAX);
}

// A circular body, by its index. Positions, radii and speeds are in the caller's units. The
// next step starts from the position, the previous position and the velocity: with previous
// position = position and velocity (vx, vy) the body moves by exactly (vx, vy).
export class Body {
  constructor(world, index) {
    if (!(world instanceof World)) throw new TypeError('a Body belongs to a World: use world.body(index)');
    this.world = world;
    this.index = checks.index('index', index);
    Object.freeze(this);
  }

  get position() {
    return [this.x, this.y];
  }

  get velocity() {
    return [this.velocityX, this.velocityY];
  }

  toString() {
    return `Body(${this.index})`;
  }
}
Object.defineProperties(Body.prototype, {
  x: bodyField(orv.ORV_X, 'x', finite),
  y: bodyField(orv.ORV_Y, 'y', finite),
  group: bodyField(orv.ORV_GROUP, 'group', finite),
  radius: bodyField(orv.ORV_RADIUS, 'radius', length),
  weight: bodyField(orv.ORV_WEIGHT, 'weight', finite),
  userValue: bodyField(orv.ORV_USER_VALUE, 'userValue', anyDouble),
  previousX: motionField(orv.ORV_MOTION_PREVIOUS_X, 'previousX'),
  previousY: motionField(orv.ORV_MOTION_PREVIOUS_Y, 'previousY'),
  velocityX: motionField(orv.ORV_MOTION_VELOCITY_X, 'velocityX'),
  velocityY: motionField(orv.ORV_MOTION_VELOCITY_Y, 'velocityY'),
});

// A link between two bodies, by its index: first, second and mode read back as integers.
export class Link {
  constructor(world, index) {
    if (!(world instanceof World)) throw new TypeError('a Link belongs to a World: use world.link(index)');
    this.world = world;
    this.index = checks.index('index', index);
    Object.freeze(this);
  }

  toString() {
    return `Link(${this.index})`;
  }
}
Object.defineProperties(Link.prototype, {
  first: linkField(orv.ORV_LINK_FIRST, 'first', linkEnd),
  second: linkField(orv.ORV_LINK_SECOND, 'second', linkEnd),
  length: linkField(orv.ORV_LINK_LENGTH, 'length', length),
  mode: linkField(orv.ORV_LINK_MODE, 'mode', linkMode),
});

const creating = Symbol('creating');

// One world of the library, in a WebAssembly instance of its own: worlds never share records.
// Records are never removed; bodyCount and linkCount say how many there are.
export class World {
  #bodies = 0;
  #links = 0;

  // World.create() makes one: the module must be loaded first.
  constructor(library, token) {
    if (token !== creating) throw new TypeError('a World is made by await World.create()');
    this.library = library; // the instance's exports: the functions of OrvDynamics.h
    this.library.orvPhysicsInitialize();
    Object.freeze(this);
  }

  // A new world. module: where orvdynamics.wasm is (a URL, or a string resolved against this
  // file), or its bytes, or the compiled module; by default the file beside this one.
  static async create(options) {
    const { module } = checks.options('World.create', options, ['module']);
    return new World(await instantiate(module), creating);
  }

  get bodyCount() {
    return this.#bodies;
  }

  get linkCount() {
    return this.#links;
  }

  // The velocity multiplier applied once per step.
  setDamping(value) {
    this.library.orvPhysicsFactor(orv.ORV_DAMPING, finite('value', value));
  }

  // Gravity along +y: each step moves a body by weight * strength / 1000 while it is on.
  setGravity(strength, options) {
    finite('strength', strength);
    const { on = true } = checks.options('setGravity', options, ['on']);
    checks.flag('on', on);
    this.library.orvPhysicsFactor(orv.ORV_GRAVITY_STATE, on ? orv.ORV_GRAVITY_ON : -1);
    this.library.orvPhysicsFactor(orv.ORV_GRAVITY_DIRECTION, orv.ORV_GRAVITY_DOWN);
    this.library.orvPhysicsFactor(orv.ORV_GRAVITY, strength);
  }

  // A new body with the given fields (the others as the library creates them), at rest unless
  // velocity, [vx, vy], says how far its first step takes it before damping.
  createBody(options) {
    const names = ['x', 'y', 'radius', 'group', 'weight', 'userValue', 'velocity'];
    const given = checks.options('createBody', options, names);
    const { x = 0, y = 0, radius = 0, group = 0, weight = 0, userValue = -1, velocity = [0, 0] } = given;
    const fields = [
      [orv.ORV_X, finite('x', x)],
      [orv.ORV_Y, finite('y', y)],
      [orv.ORV_RADIUS, length('radius', radius)],
      [orv.ORV_GROUP, finite('group', group)],
      [orv.ORV_WEIGHT, finite('weight', weight)],
      [orv.ORV_USER_VALUE, anyDouble('userValue', userValue)],
    ];
    const [vx, vy] = checks.pair('velocity', velocity);
    const index = this.#create(orv.ORV_BODY);
    this.#bodies += 1;
    for (const [property, value] of fields) {
      this.library.orvPhysicsSet(orv.ORV_BODY, property, index, value);
    }
    // At rest where it is placed: no displacement for the first step to take up.
    this.library.orvPhysicsSetMotion(index, x, y, vx, vy);
    return new Body(this, index);
  }

  // A new link between two bodies (Body objects or indices). The mode is set last, so the link
  // is inert until both ends and the length are in place.
  createLink(first, second, options) {
    const given = checks.options('createLink', options, ['length', 'mode']);
    const { mode = orv.ORV_LINK_BALANCED } = given;
    const fields = [
      [orv.ORV_LINK_FIRST, linkEnd('first', first, this)],
      [orv.ORV_LINK_SECOND, linkEnd('second', second, this)],
      [orv.ORV_LINK_LENGTH, length('length', given.length)],
      [orv.ORV_LINK_MODE, linkMode('mode', mode)],
    ];
    const index = this.#create(orv.ORV_LINK);
    this.#links += 1;
    for (const [property, value] of fields) {
      this.library.orvPhysicsSet(orv.ORV_LINK, property, index, value);
    }
    return new Link(this, index);
  }

  // The body at index (one past the last reads NaN, as in C).
  body(index) {
    return new Body(this, index);
  }

  link(index) {
    return new Link(this, index);
  }

  // Advances the world by count fixed steps (0 or more).
  step(count = 1) {
    checks.count('count', count);
    for (let k = 0; k < count; k += 1) {
      this.library.orvPhysicsUpdate();
    }
  }

  // The whole world in the library's saved format (the bytes orvPhysicsSaveState writes).
  snapshot() {
    const size = this.library.orvPhysicsSaveState(0, 0n);
    return this.#withBuffer(Number(size), (at) => {
      this.library.orvPhysicsSaveState(at, size);
      return new Uint8Array(this.library.memory.buffer, at, Number(size)).slice();
    });
  }

  // Replaces the whole world with a saved one, from this library on any machine or build (a
  // snapshot(), a file from orvPhysicsSaveState or Python's snapshot()); RestoreError, with
  // the world as it was, when the library refuses the bytes.
  restore(saved) {
    const bytes = checks.bytes('saved', saved);
    const code = this.#withBuffer(bytes.length, (at) => {
      new Uint8Array(this.library.memory.buffer, at, bytes.length).set(bytes);
      return this.library.orvPhysicsRestoreState(at, BigInt(bytes.length));
    });
    if (code !== orv.ORV_RESTORED) throw new RestoreError(code);
    // The counts the library accepted, from the saved form's header.
    const header = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    this.#bodies = header.getInt32(24, true);
    this.#links = header.getInt32(28, true);
  }

  // The library's 64-bit hash of the world's state, the same on every machine and build.
  stateHash() {
    return BigInt.asUintN(64, this.library.orvPhysicsStateHash());
  }

  #create(kind) {
    const index = this.library.orvPhysicsCreate(kind);
    if (index < 0) throw new RangeError('OrvDynamics could not grow its world: out of memory');
    return index;
  }

  // Runs use with size bytes of the instance's memory, given back after.
  #withBuffer(size, use) {
    const at = this.library.malloc(Math.max(size, 1));
    if (at === 0) throw new RangeError(`OrvDynamics has no memory for ${size} bytes of a saved world`);
    try {
      return use(at);
    } finally {
      this.library.free(at);
    }
  }
}
