// Run by check_package.sh in a folder where npm installed the packed package: the package by
// name restores the pile the 32-bit Windows DLL saved and steps it to the recorded hashes.
//   node check_installed.mjs SAVED_WORLDS_DIR
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { World } from 'orvdynamics';

const [folder] = process.argv.slice(2);
const saved = readFileSync(join(folder, 'pile.orvworld'));
const hashes = readFileSync(join(folder, 'pile_hashes.txt'), 'utf8').trim().split('\n').map((line) => BigInt(`0x${line}`));

const world = await World.create();
world.restore(saved);
hashes.forEach((expected, step) => {
  world.step();
  const hash = world.stateHash();
  if (hash !== expected) {
    throw new Error(`after step ${step + 1}: hash ${hash.toString(16)}, recorded ${expected.toString(16)}`);
  }
});
console.log(`check_installed: the installed package restored the saved pile and reached all ${hashes.length} recorded hashes`);
