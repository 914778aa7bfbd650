// A table of bad inputs, after the Python package's: each is refused with the error the README
// gives, the message names the argument, and the world is as it was (its whole saved form,
// factors included). A second table holds the values at the edges that are taken.
import assert from 'node:assert/strict';
import test from 'node:test';

import { Body, Link, ORV_LINK_ANCHORED, World } from 'orvdynamics';

async function scene() {
  const world = await World.create();
  world.setDamping(0.5);
  world.setGravity(1, { on: false });
  const probe = world.createBody({ x: 1, weight: 1000, velocity: [1, 0] });
  const body = world.createBody({ x: 7, y: 8, radius: 1, group: 0.5 });
  const link = world.createLink(probe, body, { length: 3, mode: -1 });
  return { world, probe, body, link };
}

// [what, the call on the scene, the error's name, what the message says]
const bad = [
  // Records by index.
  ['world.body(2 ** 32)', (s) => s.world.body(2 ** 32), 'RangeError', /^index must be from 0 to 4294967295, not 4294967296$/],
  ['world.body(-1)', (s) => s.world.body(-1), 'RangeError', /^index must be from 0/],
  ['world.body(1.5)', (s) => s.world.body(1.5), 'TypeError', /^index must be an integer, not 1.5$/],
  ["world.body('0')", (s) => s.world.body('0'), 'TypeError', /^index must be an integer, not string$/],
  ['world.body(true)', (s) => s.world.body(true), 'TypeError', /^index must be an integer, not boolean$/],
  ['world.link(NaN)', (s) => s.world.link(Number.NaN), 'TypeError', /^index must be an integer, not NaN$/],
  ['new Body', (s) => new Body(null, 0), 'TypeError', /world\.body\(index\)/],
  ['new Link', (s) => new Link(s, 0), 'TypeError', /world\.link\(index\)/],
  ['new World', () => new World(), 'TypeError', /World\.create\(\)/],
  // Body fields.
  ['body.x text', (s) => { s.body.x = 'big'; }, 'TypeError', /^x must be a real number, not string$/],
  ['body.y NaN', (s) => { s.body.y = Number.NaN; }, 'RangeError', /^y must be finite, not NaN$/],
  ['body.radius negative', (s) => { s.body.radius = -1; }, 'RangeError', /^radius must not be negative, not -1$/],
  ['body.weight boolean', (s) => { s.body.weight = true; }, 'TypeError', /^weight must be a real number, not boolean$/],
  ['body.group infinite', (s) => { s.body.group = Infinity; }, 'RangeError', /^group must be finite, not Infinity$/],
  ['body.userValue text', (s) => { s.body.userValue = '7'; }, 'TypeError', /^userValue must be a real number/],
  ['body.userValue BigInt', (s) => { s.body.userValue = 7n; }, 'TypeError', /^userValue must be a real number, not bigint$/],
  ['body.previousY infinite', (s) => { s.body.previousY = -Infinity; }, 'RangeError', /^previousY must be finite/],
  ['body.velocityX text', (s) => { s.body.velocityX = '1'; }, 'TypeError', /^velocityX must be a real number/],
  ['body.raduis', (s) => { s.body.raduis = 10; }, 'TypeError', /raduis/],
  ['body.index', (s) => { s.body.index = 0; }, 'TypeError', /index/],
  ['body.position', (s) => { s.body.position = [0, 0]; }, 'TypeError', /position/],
  // Link fields.
  ['link.mode 5', (s) => { s.link.mode = 5; }, 'RangeError', /^mode must be one of ORV_LINK_ANCHORED \(21\), ORV_LINK_BALANCED \(22\), inert \(-1\), not 5$/],
  ['link.mode 21.5', (s) => { s.link.mode = 21.5; }, 'TypeError', /^mode must be an integer, not 21.5$/],
  ['link.first 2 ** 31', (s) => { s.link.first = 2 ** 31; }, 'RangeError', /^first must be from 0 to 2147483647, not 2147483648$/],
  ['link.first -1', (s) => { s.link.first = -1; }, 'RangeError', /^first must be from 0/],
  ['link.second a link', (s) => { s.link.second = s.link; }, 'TypeError', /^second must be a Body or a body index, not Link$/],
  ['link.length negative', (s) => { s.link.length = -2; }, 'RangeError', /^length must not be negative/],
  ['link.lenght', (s) => { s.link.lenght = 3; }, 'TypeError', /lenght/],
  // createBody checks every option before it creates.
  ['createBody radius text', (s) => s.world.createBody({ x: 2, radius: 'big' }), 'TypeError', /^radius must be a real number/],
  ['createBody radius negative', (s) => s.world.createBody({ x: 2, radius: -1 }), 'RangeError', /^radius must not be negative/],
  ['createBody y NaN', (s) => s.world.createBody({ y: Number.NaN }), 'RangeError', /^y must be finite/],
  ['createBody weight boolean', (s) => s.world.createBody({ weight: true }), 'TypeError', /^weight must be a real number/],
  ['createBody userValue text', (s) => s.world.createBody({ userValue: 'x' }), 'TypeError', /^userValue must be a real number/],
  ['createBody velocity of one', (s) => s.world.createBody({ velocity: [1] }), 'TypeError', /^velocity must be a pair of real numbers/],
  ['createBody velocity number', (s) => s.world.createBody({ velocity: 5 }), 'TypeError', /^velocity must be a pair/],
  ['createBody velocity[1] text', (s) => s.world.createBody({ x: 1, velocity: [1, 'a'] }), 'TypeError', /^velocity\[1\] must be a real number/],
  ['createBody velocity[0] infinite', (s) => s.world.createBody({ velocity: [Infinity, 0] }), 'RangeError', /^velocity\[0\] must be finite/],
  ['createBody raduis', (s) => s.world.createBody({ raduis: 3 }), 'TypeError', /^createBody has no option raduis/],
  ['createBody options text', (s) => s.world.createBody('x=1'), 'TypeError', /^createBody takes an options object, not string$/],
  // createLink likewise.
  ['createLink no length', (s) => s.world.createLink(s.probe, s.body), 'TypeError', /^length must be a real number, not undefined$/],
  ['createLink length negative', (s) => s.world.createLink(s.probe, s.body, { length: -1 }), 'RangeError', /^length must not be negative/],
  ['createLink mode 7', (s) => s.world.createLink(s.probe, s.body, { length: 5, mode: 7 }), 'RangeError', /^mode must be one of/],
  ['createLink mode boolean', (s) => s.world.createLink(s.probe, s.body, { length: 5, mode: true }), 'TypeError', /^mode must be an integer/],
  ['createLink second 2 ** 31', (s) => s.world.createLink(s.probe, 2 ** 31, { length: 5 }), 'RangeError', /^second must be from 0/],
  ['createLink second 1.5', (s) => s.world.createLink(s.probe, 1.5, { length: 5 }), 'TypeError', /^second must be an integer/],
  ['createLink first a link', (s) => s.world.createLink(s.link, s.body, { length: 5 }), 'TypeError', /^first must be a Body or a body index/],
  ['createLink lenght', (s) => s.world.createLink(0, 1, { lenght: 5 }), 'TypeError', /^createLink has no option lenght/],
  // The world's own calls.
  ['setDamping text', (s) => s.world.setDamping('0.5'), 'TypeError', /^value must be a real number/],
  ['setDamping NaN', (s) => s.world.setDamping(Number.NaN), 'RangeError', /^value must be finite/],
  ['setGravity infinite', (s) => s.world.setGravity(Infinity), 'RangeError', /^strength must be finite/],
  ["setGravity on 'no'", (s) => s.world.setGravity(5, { on: 'no' }), 'TypeError', /^on must be true or false, not string$/],
  ['setGravity on 1', (s) => s.world.setGravity(5, { on: 1 }), 'TypeError', /^on must be true or false, not number$/],
  ['setGravity true', (s) => s.world.setGravity(5, true), 'TypeError', /^setGravity takes an options object, not boolean$/],
  ['step(-3)', (s) => s.world.step(-3), 'RangeError', /^count must not be negative, not -3$/],
  ['step(2.5)', (s) => s.world.step(2.5), 'TypeError', /^count must be an integer, not 2.5$/],
  ["step('2')", (s) => s.world.step('2'), 'TypeError', /^count must be an integer, not string$/],
  ['World.create module number', () => World.create({ module: 5 }), 'TypeError', /^module must be a URL/],
  ['World.create modul', () => World.create({ modul: 'x' }), 'TypeError', /^World.create has no option modul/],
];

test('each bad input is refused by name and changes nothing', async () => {
  const s = await scene();
  const before = s.world.snapshot();
  for (const [what, call, name, message] of bad) {
    let thrown = null;
    try {
      await call(s);
    } catch (error) {
      thrown = error;
    }
    assert.ok(thrown, `${what}: refused`);
    assert.equal(thrown.name, name, `${what}: ${thrown.message}`);
    assert.match(thrown.message, message, what);
    assert.deepEqual(s.world.snapshot(), before, `${what}: the world is as it was`);
    assert.deepEqual([s.world.bodyCount, s.world.linkCount], [2, 1], what);
  }
  // The probe moves by its velocity 1, then by the 0.5 damping leaves of it, and gravity stays off.
  s.world.step(2);
  assert.deepEqual(s.probe.position, [2.5, 0], 'the probe moves as the factors say');
});

// [what, the call on the scene, what it must have stored]
const taken = [
  ['radius 0', (s) => { s.body.radius = 0; }, (s) => s.body.radius === 0],
  ['x -0', (s) => { s.body.x = -0; }, (s) => Object.is(s.body.x, -0)],
  ['userValue NaN', (s) => { s.body.userValue = Number.NaN; }, (s) => Number.isNaN(s.body.userValue)],
  ['userValue -Infinity', (s) => { s.body.userValue = -Infinity; }, (s) => s.body.userValue === -Infinity],
  ['the largest double', (s) => { s.body.y = Number.MAX_VALUE; }, (s) => s.body.y === Number.MAX_VALUE],
  ['link.first 2 ** 31 - 1', (s) => { s.link.first = 2 ** 31 - 1; }, (s) => s.link.first === 2 ** 31 - 1],
  ['link.second a Body', (s) => { s.link.second = s.probe; }, (s) => s.link.second === 0],
  ['link.mode anchored', (s) => { s.link.mode = ORV_LINK_ANCHORED; }, (s) => s.link.mode === ORV_LINK_ANCHORED],
  ['link.length 0', (s) => { s.link.length = 0; }, (s) => s.link.length === 0],
  ['world.body(2 ** 32 - 1)', (s) => s.world.body(2 ** 32 - 1), (s) => Number.isNaN(s.world.body(2 ** 32 - 1).x)],
  ['step(0)', (s) => s.world.step(0), (s) => s.probe.x === 1],
];

test('the values at the edges are taken', async () => {
  for (const [what, call, stored] of taken) {
    const s = await scene();
    call(s);
    assert.ok(stored(s), what);
  }
});
