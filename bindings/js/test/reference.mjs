// What the package's tests compare with, read from the repository (ORV_SOURCE_DIR, which the
// wasm build's test sets): the header's constants, the golden trace's recorded results, and the
// pile that the 32-bit Windows DLL saved with the state hash after each step that followed.
// None of it comes from running this package.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const sourceDir = process.env.ORV_SOURCE_DIR;
if (!sourceDir) throw new Error('ORV_SOURCE_DIR must name the repository (the wasm build sets it)');

export function source(path) {
  return readFileSync(join(sourceDir, path));
}

// A C hexadecimal floating constant (0x1.cb14170464e6dp+6) as the double it names exactly.
export function hexFloat(text) {
  const match = /^(-?)0x([0-9a-f]+)(?:\.([0-9a-f]*))?p([+-]?\d+)$/i.exec(text);
  if (!match) throw new Error(`not a hexadecimal floating constant: ${text}`);
  const [, sign, whole, fraction = '', exponent] = match;
  const mantissa = Number(BigInt(`0x${whole}${fraction}`)); // at most 53 bits: exact
  return (sign ? -1 : 1) * mantissa * 2 ** (Number(exponent) - 4 * fraction.length);
}

// tests/physics/support/golden_trace.cpp's goldenTraceOnHost.
export function goldenTraceOnHost() {
  const text = source('tests/physics/support/golden_trace.cpp').toString();
  const match = /goldenTraceOnHost\{([^}]*)\}/.exec(text);
  const [hash, ...positions] = match[1].split(',').map((field) => field.trim());
  const [cursorX, cursorY, hangingX, hangingY] = positions.map(hexFloat);
  return { hash: BigInt(hash.replace(/ull$/, '')), cursorX, cursorY, hangingX, hangingY };
}

export const savedWorlds = 'tests/physics/determinism/saved_worlds';

export function savedPile() {
  return new Uint8Array(source(`${savedWorlds}/pile.orvworld`));
}

export function pileHashes() {
  return source(`${savedWorlds}/pile_hashes.txt`).toString().trim().split('\n').map((line) => BigInt(`0x${line}`));
}
