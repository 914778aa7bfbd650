// snapshot() and restore(): the round trip's bits, the counts, and every refusal leaving the
// world as it was, each with the reason it names. Forged forms are built from the written
// format (64-byte header, 80 bytes a body, 32 a link, an 8-byte checksum) by flipping bytes
// of a real one: a flip in the magic is no saved world, in the version a newer format, in the
// size field a wrong size, anywhere else a checksum that no longer matches.
import assert from 'node:assert/strict';
import test from 'node:test';

import { ORV_RESTORE_CHECKSUM_MISMATCH, ORV_RESTORE_NEWER_FORMAT, ORV_RESTORE_NOT_A_SAVED_WORLD, ORV_RESTORE_WRONG_SIZE, RestoreError, World } from 'orvdynamics';

import { buildPileScene } from './scenes.mjs';

async function pile(bodies) {
  const world = await World.create();
  buildPileScene(world, bodies);
  return world;
}

test('a snapshot is the written layout: its size, counts and factors', async () => {
  const world = await pile(8);
  const bytes = world.snapshot();
  assert.ok(bytes instanceof Uint8Array);
  assert.equal(new TextDecoder().decode(bytes.subarray(0, 12)), 'ORVWORLDSAVE');
  const view = new DataView(bytes.buffer);
  assert.equal(view.getUint32(12, true), 1);
  assert.equal(view.getBigUint64(16, true), BigInt(bytes.length));
  assert.deepEqual([view.getInt32(24, true), view.getInt32(28, true)], [8, 2]);
  assert.equal(bytes.length, 64 + 80 * 8 + 32 * 2 + 8);
  assert.equal(view.getFloat64(32, true), 0.97); // damping, then gravity's state, direction and strength
  assert.equal(view.getFloat64(56, true), 30);
});

test('a restored world steps on to the same bits, and takes its counts', async () => {
  const original = await pile(60);
  const saved = original.snapshot();
  const copy = await World.create();
  copy.createBody({ x: 1 });
  copy.restore(saved.buffer); // an ArrayBuffer will do
  assert.deepEqual([copy.bodyCount, copy.linkCount], [60, 15]);
  assert.equal(copy.stateHash(), original.stateHash());
  for (let step = 0; step < 30; step += 1) {
    original.step();
    copy.step();
    assert.equal(copy.stateHash(), original.stateHash(), `after step ${step + 1}`);
  }
  assert.deepEqual(copy.snapshot(), original.snapshot());
  // Rolling back: the same world again from its own snapshot.
  copy.restore(saved);
  assert.deepEqual(copy.snapshot(), saved);
});

test('the state hash is an unsigned 64-bit BigInt', async () => {
  const world = await pile(20);
  const hash = world.stateHash();
  assert.equal(typeof hash, 'bigint');
  assert.ok(hash >= 0n && hash < 2n ** 64n);
});

function refusalsOf(good) {
  const cases = [
    ['nothing', new Uint8Array(0), ORV_RESTORE_WRONG_SIZE],
    ['cut to 40 bytes', good.slice(0, 40), ORV_RESTORE_WRONG_SIZE],
    ['cut by a word', good.slice(0, good.length - 8), ORV_RESTORE_WRONG_SIZE],
    ['longer by a byte', Uint8Array.of(...good, 0), ORV_RESTORE_WRONG_SIZE],
    ['text', new TextEncoder().encode('hello world! and more'), ORV_RESTORE_NOT_A_SAVED_WORLD],
  ];
  const flips = [
    [0, ORV_RESTORE_NOT_A_SAVED_WORLD],
    [11, ORV_RESTORE_NOT_A_SAVED_WORLD],
    [13, ORV_RESTORE_NEWER_FORMAT],
    [16, ORV_RESTORE_WRONG_SIZE],
    [40, ORV_RESTORE_CHECKSUM_MISMATCH],
    [64 + 80 + 3, ORV_RESTORE_CHECKSUM_MISMATCH],
    [good.length - 1, ORV_RESTORE_CHECKSUM_MISMATCH],
  ];
  for (const [offset, code] of flips) {
    const flipped = good.slice();
    flipped[offset] ^= 0x10;
    cases.push([`byte ${offset} flipped`, flipped, code]);
  }
  return cases;
}

const reasons = {
  [ORV_RESTORE_NOT_A_SAVED_WORLD]: ['ORV_RESTORE_NOT_A_SAVED_WORLD', /the bytes are not a saved world/],
  [ORV_RESTORE_NEWER_FORMAT]: ['ORV_RESTORE_NEWER_FORMAT', /format version this library does not know/],
  [ORV_RESTORE_WRONG_SIZE]: ['ORV_RESTORE_WRONG_SIZE', /truncated or too long/],
  [ORV_RESTORE_CHECKSUM_MISMATCH]: ['ORV_RESTORE_CHECKSUM_MISMATCH', /not those that were saved/],
};

test('every refusal throws a RestoreError that says why, and changes nothing', async () => {
  const good = (await pile(5)).snapshot();
  const world = await pile(9);
  const before = world.snapshot();
  for (const [name, bytes, code] of refusalsOf(good)) {
    const [reason, message] = reasons[code];
    assert.throws(() => world.restore(bytes), (error) => {
      assert.ok(error instanceof RestoreError, name);
      assert.deepEqual([error.code, error.reason], [code, reason], name);
      assert.match(error.message, message, name);
      assert.match(error.message, new RegExp(reason), name);
      return true;
    });
    assert.deepEqual(world.snapshot(), before, `${name}: the world is as it was`);
    assert.deepEqual([world.bodyCount, world.linkCount], [9, 2], name);
  }
  world.restore(good);
  assert.equal(world.bodyCount, 5);
});

test('restore takes bytes only', async () => {
  const world = await World.create();
  for (const value of [undefined, null, 'ORVWORLDSAVE', [1, 2, 3], 42]) {
    assert.throws(() => world.restore(value), { name: 'TypeError', message: /saved must be a Uint8Array or an ArrayBuffer/ });
  }
  world.restore(new DataView(world.snapshot().buffer)); // any view of bytes
});
