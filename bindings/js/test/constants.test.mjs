// Every ORV_ constant of OrvDynamics.h is in the package with the header's value, the package
// has no ORV_ name the header lacks, the versions are VERSION's, and the TypeScript
// declarations declare every export with its value.
import assert from 'node:assert/strict';
import test from 'node:test';

import * as orvdynamics from 'orvdynamics';

import { source } from './reference.mjs';

function headerConstants() {
  const text = source('physics/include/OrvDynamics.h').toString();
  const found = {};
  for (const [, body] of text.matchAll(/\benum\s*\{(.*?)\};/gs)) {
    for (const [, name, value] of body.matchAll(/\b(ORV_\w+)\s*=\s*(-?\d+)/g)) found[name] = Number(value);
  }
  for (const [, name, value] of text.matchAll(/#define\s+(ORV_VERSION_\w+)\s+(\d+)/g)) found[name] = Number(value);
  return found;
}

function packageConstants() {
  return Object.fromEntries(Object.entries(orvdynamics).filter(([name]) => name.startsWith('ORV_')));
}

test('the header parse finds the numbering, the state interface and the version', () => {
  const constants = headerConstants();
  assert.equal(constants.ORV_X, 0);
  assert.equal(constants.ORV_LINK_BALANCED, 22);
  assert.equal(constants.ORV_MOTION_VELOCITY_Y, 3);
  assert.equal(constants.ORV_RESTORE_OUT_OF_MEMORY, -7);
  assert.ok('ORV_VERSION_PATCH' in constants);
});

test("the package's constants are exactly the header's", () => {
  assert.deepEqual(packageConstants(), headerConstants());
});

test('the versions are the one in VERSION', () => {
  const version = source('VERSION').toString().trim();
  const { ORV_VERSION_MAJOR, ORV_VERSION_MINOR, ORV_VERSION_PATCH } = orvdynamics;
  assert.equal(`${ORV_VERSION_MAJOR}.${ORV_VERSION_MINOR}.${ORV_VERSION_PATCH}`, version);
  assert.equal(JSON.parse(source('bindings/js/package.json')).version, version);
});

test('the declarations declare every export, each constant with its value', () => {
  const declarations = source('bindings/js/orvdynamics.d.ts').toString();
  const declaredConstants = {};
  for (const [, name, value] of declarations.matchAll(/^export const (\w+): (-?\d+);$/gm)) {
    declaredConstants[name] = Number(value);
  }
  assert.deepEqual(declaredConstants, packageConstants());
  const declaredClasses = [...declarations.matchAll(/^export class (\w+)/gm)].map(([, name]) => name).sort();
  const classes = Object.keys(orvdynamics).filter((name) => !name.startsWith('ORV_')).sort();
  assert.deepEqual(declaredClasses, classes);
});
