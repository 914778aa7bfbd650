// World, Body and Link over the module, on worlds whose steps are worked out by hand (damping
// and gravity chosen so that every value is exact), and worlds that are their own instances.
import assert from 'node:assert/strict';
import test from 'node:test';

import { Body, Link, ORV_LINK_ANCHORED, ORV_LINK_BALANCED, World } from 'orvdynamics';

async function stillWorld(damping = 0) {
  const world = await World.create();
  world.setDamping(damping);
  world.setGravity(0, { on: false });
  return world;
}

test('createBody sets the given fields and keeps the rest as created', async () => {
  const world = await stillWorld();
  const body = world.createBody({ x: 1.5, y: -2, radius: 3, weight: 4 });
  assert.ok(body instanceof Body);
  assert.equal(body.index, 0);
  assert.deepEqual(body.position, [1.5, -2]);
  assert.deepEqual([body.radius, body.weight, body.group, body.userValue], [3, 4, 0, -1]);
  body.userValue = Number.NaN;
  assert.ok(Number.isNaN(world.body(0).userValue));
  assert.equal(world.bodyCount, 1);
});

test('createBody places a body at rest, and it stays', async () => {
  const world = await stillWorld(0.9);
  const body = world.createBody({ x: 30, y: 105, weight: 100 });
  assert.deepEqual([body.previousX, body.previousY], [30, 105]);
  assert.deepEqual(body.velocity, [0, 0]);
  world.step(20);
  assert.deepEqual(body.position, [30, 105]);
});

test('a velocity moves the body by exactly that in its first step', async () => {
  // At rest at (3, 4) with velocity (2, -1): the first step moves it to (5, 3) and halves the
  // velocity (damping 0.5); the second moves it by (1, -0.5).
  const world = await stillWorld(0.5);
  const body = world.createBody({ x: 3, y: 4, velocity: [2, -1] });
  world.step();
  assert.deepEqual(body.position, [5, 3]);
  assert.deepEqual(body.velocity, [1, -0.5]);
  world.step();
  assert.deepEqual(body.position, [6, 2.5]);
});

test('the previous position and the velocity are fields of their own', async () => {
  // Damping 0. x: a previous x 4 behind is a displacement of 4, longer than the velocity 0,
  // so the body moves by 4. y: the velocity -3 moves it by -3.
  const world = await stillWorld();
  const body = world.createBody({ x: 10, y: 20 });
  body.previousX = 6;
  assert.deepEqual([body.x, body.velocityX], [10, 0]);
  body.velocityY = -3;
  assert.deepEqual([body.y, body.previousY], [20, 20]);
  world.step();
  assert.deepEqual(body.position, [14, 17]);
});

test('gravity moves a body by weight * strength / 1000 while it is on', async () => {
  const world = await stillWorld(1);
  world.setGravity(500);
  const body = world.createBody({ x: 0, y: 0, weight: 2 });
  world.step(); // gravity comes last in the step: the body falls 1, and the next step carries it on
  assert.deepEqual(body.position, [0, 1]);
  world.setGravity(500, { on: false });
  world.step();
  assert.deepEqual(body.position, [0, 2]);
});

test('a link holds its bodies at its length, and reads back its fields', async () => {
  // Anchored: the second body is put at 25 from the first along the line between them.
  const world = await stillWorld();
  const first = world.createBody({ x: 0, y: 0 });
  const second = world.createBody({ x: 0, y: 40 });
  const link = world.createLink(first, 1, { length: 25, mode: ORV_LINK_ANCHORED });
  assert.ok(link instanceof Link);
  assert.deepEqual([link.first, link.second, link.length, link.mode], [0, 1, 25, ORV_LINK_ANCHORED]);
  assert.equal(world.linkCount, 1);
  world.step();
  assert.deepEqual(first.position, [0, 0]);
  assert.equal(Math.round(second.y * 1e9) / 1e9, 25);
  link.mode = -1;
  link.second = first;
  assert.deepEqual([world.link(0).second, world.link(0).mode], [0, -1]);
  assert.equal(world.createLink(0, 1, { length: 5 }).mode, ORV_LINK_BALANCED);
});

test('an index past the last record reads NaN, as in C', async () => {
  const world = await stillWorld();
  assert.ok(Number.isNaN(world.body(0).x));
  assert.ok(Number.isNaN(world.link(2 ** 32 - 1).length));
});

test('every World is a world of its own', async () => {
  const [a, b] = await Promise.all([stillWorld(), stillWorld()]);
  a.createBody({ x: 1 });
  a.createBody({ x: 2 });
  b.createBody({ x: 9 });
  assert.deepEqual([a.bodyCount, b.bodyCount], [2, 1]);
  assert.equal(b.body(0).x, 9);
  assert.ok(Number.isNaN(b.body(1).x));
  assert.notEqual(a.stateHash(), b.stateHash());
  assert.throws(() => b.createLink(a.body(0), 0, { length: 1 }), { name: 'TypeError', message: /first is a body of another world/ });
});

test('World.create takes the module from wherever it is given', async () => {
  const url = new URL('../node_modules/orvdynamics/orvdynamics.wasm', import.meta.url);
  const { readFile } = await import('node:fs/promises');
  const bytes = await readFile(url);
  for (const module of [url, url.href, bytes, new WebAssembly.Module(bytes)]) {
    const world = await World.create({ module });
    world.createBody({ x: 3 });
    assert.equal(world.body(0).x, 3);
  }
  await assert.rejects(World.create({ module: new URL('./nothing-here.wasm', import.meta.url) }), { code: 'ENOENT' });
});
