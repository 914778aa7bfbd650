// The tests' worlds, built through the package as the C++ tests build them through the exports
// (tests/physics/support/golden_trace.cpp and pile_scene.cpp), so that their results must be
// the recorded ones.
import { ORV_LINK_ANCHORED, ORV_LINK_BALANCED } from 'orvdynamics';

// The demo's two linked bodies, the first dragged along a fixed path, for 300 steps; an FNV-1a
// hash over the bits of the four positions read after every step, least significant byte first.
export function runGoldenTrace(world) {
  world.setDamping(0.9);
  world.setGravity(9.81);
  // Created at the origin, then moved by a write of x and y: the first step takes the move as
  // displacement, as the trace's raw creation does.
  const cursor = world.createBody();
  Object.assign(cursor, { x: 50, y: 20, radius: 10, weight: 50 });
  const hanging = world.createBody();
  Object.assign(hanging, { x: 50, y: 40, radius: 10, weight: 200 });
  world.createLink(cursor, hanging, { length: 25, mode: ORV_LINK_BALANCED });

  let hash = 14695981039346656037n;
  const bits = new DataView(new ArrayBuffer(8));
  const mix = (value) => {
    bits.setFloat64(0, value, true);
    for (let i = 0; i < 8; i += 1) {
      hash = BigInt.asUintN(64, (hash ^ BigInt(bits.getUint8(i))) * 1099511628211n);
    }
  };
  let read = [];
  for (let k = 0; k < 300; k += 1) {
    world.step();
    read = [cursor.x, cursor.y, hanging.x, hanging.y];
    read.forEach(mix);
    const phase = k % 80;
    cursor.x = 50 + 3 * (phase < 40 ? phase : 80 - phase);
    cursor.y = 20 + 2 * (k % 50);
  }
  const [cursorX, cursorY, hangingX, hangingY] = read; // after the last step, before the last move
  return { hash, cursorX, cursorY, hangingX, hangingY };
}

// A small pile under gravity, some of it linked, five steps into its fall.
export function buildPileScene(world, bodies) {
  world.setDamping(0.97);
  world.setGravity(30);
  for (let i = 0; i < bodies; i += 1) {
    const x = 100 + 13 * (i % 7) + 0.25 * i;
    const y = 200 - 11 * Math.floor(i / 7);
    const body = world.createBody({ x, y, radius: 8 + (i % 3), weight: 1 + (i % 2), velocity: [0.5 * (i % 5) - 1, 0] });
    if (i % 4 === 3) {
      world.createLink(body.index - 1, body, { length: 20, mode: i % 8 === 3 ? ORV_LINK_BALANCED : ORV_LINK_ANCHORED });
    }
  }
  world.step(5);
}
