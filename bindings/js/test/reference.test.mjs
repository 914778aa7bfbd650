// The module, through the package, gives the recorded bits of every build: the golden trace,
// the pile saved by the 32-bit Windows DLL (the same bytes for the same pile, and the same state
// hash at every step after restoring it).
import assert from 'node:assert/strict';
import test from 'node:test';

import { World } from 'orvdynamics';

import { goldenTraceOnHost, pileHashes, savedPile } from './reference.mjs';
import { buildPileScene, runGoldenTrace } from './scenes.mjs';

test('the golden trace gives the results recorded on the host', async () => {
  const trace = runGoldenTrace(await World.create());
  assert.deepEqual(trace, goldenTraceOnHost());
});

test('the pile built here saves to the bytes the 32-bit DLL saved', async () => {
  const world = await World.create();
  buildPileScene(world, 150);
  assert.deepEqual(world.snapshot(), savedPile());
});

test("the DLL's pile, restored, goes on to the recorded hash at every step", async () => {
  const world = await World.create();
  world.restore(savedPile());
  assert.equal(world.bodyCount, 150);
  assert.equal(world.linkCount, 37);
  const hashes = pileHashes();
  assert.equal(hashes.length, 120);
  hashes.forEach((expected, step) => {
    world.step();
    assert.equal(world.stateHash(), expected, `after step ${step + 1}`);
  });
});
