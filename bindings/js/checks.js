// The checks every value passes before it reaches the library, as the Python package makes
// them: WebAssembly alone would wrap an integer to its 32 bits (2 ** 32 reads index 0) or
// turn text into NaN, and name no argument. Each error names the argument; TypeError for a
// value of the wrong kind, RangeError for one of the right kind out of its range (where Python
// says ValueError, IndexError or OverflowError).
//
// A boolean is never a number here, and only a boolean is a flag.

export const INT32_MAX = 2 ** 31 - 1;
export const UINT32_MAX = 2 ** 32 - 1;

export function kindOf(value) {
  if (value === null) return 'null';
  if (Array.isArray(value)) return 'array';
  if (typeof value === 'object') return value.constructor?.name ?? 'object';
  return typeof value;
}

function describe(value) {
  return Object.is(value, -0) ? '-0' : String(value);
}

// A number of the interface's double: TypeError unless it is a number; RangeError when finite
// or nonNegative is asked for and it is not.
export function real(name, value, { finite = false, nonNegative = false } = {}) {
  if (typeof value !== 'number') {
    throw new TypeError(`${name} must be a real number, not ${kindOf(value)}`);
  }
  if (finite && !Number.isFinite(value)) {
    throw new RangeError(`${name} must be finite, not ${describe(value)}`);
  }
  if (nonNegative && !(value >= 0)) {
    throw new RangeError(`${name} must not be negative, not ${describe(value)}`);
  }
  return value;
}

// A whole number: TypeError unless it is a number with no fraction.
export function integer(name, value) {
  if (typeof value !== 'number' || !Number.isInteger(value)) {
    const what = typeof value === 'number' ? describe(value) : kindOf(value);
    throw new TypeError(`${name} must be an integer, not ${what}`);
  }
  return value;
}

// A record's index: RangeError outside 0 to largest (the C type's range, uint32_t).
export function index(name, value, largest = UINT32_MAX) {
  integer(name, value);
  if (value < 0 || value > largest) {
    throw new RangeError(`${name} must be from 0 to ${largest}, not ${value}`);
  }
  return value;
}

// A number of times: a whole number, 0 or more.
export function count(name, value) {
  integer(name, value);
  if (value < 0) {
    throw new RangeError(`${name} must not be negative, not ${value}`);
  }
  return value;
}

export function flag(name, value) {
  if (typeof value !== 'boolean') {
    throw new TypeError(`${name} must be true or false, not ${kindOf(value)}`);
  }
  return value;
}

// An integer id that must be one of allowed, a Map of value to name.
export function oneOf(name, value, allowed) {
  integer(name, value);
  if (!allowed.has(value)) {
    const names = [...allowed].map(([number, label]) => `${label} (${number})`).join(', ');
    throw new RangeError(`${name} must be one of ${names}, not ${value}`);
  }
  return value;
}

// Two finite numbers, as an array of two (a velocity).
export function pair(name, value) {
  if (!Array.isArray(value) || value.length !== 2) {
    throw new TypeError(`${name} must be a pair of real numbers [a, b], not ${kindOf(value)}`);
  }
  return [real(`${name}[0]`, value[0], { finite: true }), real(`${name}[1]`, value[1], { finite: true })];
}

// The options object of a call: a plain object (or nothing) with none but the names allowed,
// so that a misspelt option is refused instead of ignored.
export function options(call, value, allowed) {
  if (value === undefined) return {};
  if (value === null || typeof value !== 'object' || Array.isArray(value)) {
    throw new TypeError(`${call} takes an options object, not ${kindOf(value)}`);
  }
  for (const key of Object.keys(value)) {
    if (!allowed.includes(key)) {
      throw new TypeError(`${call} has no option ${key} (it takes ${allowed.join(', ')})`);
    }
  }
  return value;
}

// The bytes of a saved world: a Uint8Array, any other view of an ArrayBuffer, or an ArrayBuffer.
export function bytes(name, value) {
  if (value instanceof Uint8Array) return value;
  if (ArrayBuffer.isView(value)) return new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
  if (value instanceof ArrayBuffer) return new Uint8Array(value);
  throw new TypeError(`${name} must be a Uint8Array or an ArrayBuffer, not ${kindOf(value)}`);
}
