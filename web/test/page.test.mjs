// The page in a real browser: headless Chromium opens it, loads a world that the host's
// OrvDynamics saved (host_world.py) through the page's file input, and the page, stepping it
// once a frame, shows the state hashes the host library reached after the same steps; then a
// click on the canvas drops 100 bodies where it lands.
//   ORV_HOST_LIBRARY=build/host/bin/libOrvDynamics.so.0 node --test web/test/page.test.mjs
// (the page's package from the wasm build: cmake --build --preset wasm first)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { serve } from '../serve.mjs';

import { Chromium, pollPage } from './chromium.mjs';

const steps = 120;
const library = process.env.ORV_HOST_LIBRARY;
let folder;
let server;
let chromium;
let session;

before(async () => {
  assert.ok(library, 'ORV_HOST_LIBRARY must name the host build\'s libOrvDynamics.so.0');
  folder = await mkdtemp(join(tmpdir(), 'orv-page-'));
  server = await serve({ port: 0 });
  chromium = await Chromium.start();
  session = await chromium.attach();
  await chromium.send('Page.enable', {}, session);
  const address = `http://127.0.0.1:${server.address().port}/?bodies=300&steps=${steps}`;
  await chromium.send('Page.navigate', { url: address }, session);
  await pollPage(chromium, session, "document.body?.dataset.ready === 'true'");
});

after(async () => {
  await chromium?.close();
  server?.close();
  if (folder) await rm(folder, { recursive: true, force: true });
});

test("a world saved by the host library goes on in the page to the host's hashes", async () => {
  const saved = join(folder, 'host.orvworld');
  const script = fileURLToPath(new URL('host_world.py', import.meta.url));
  const expected = JSON.parse(execFileSync('python3', [script, library, saved, String(steps)], { encoding: 'utf8' }));

  const { root } = await chromium.send('DOM.getDocument', {}, session);
  const { nodeId } = await chromium.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#load' }, session);
  await chromium.send('DOM.setFileInputFiles', { nodeId, files: [saved] }, session);
  await pollPage(chromium, session, `document.getElementById('source').textContent === 'host.orvworld' && orvPage.steps === ${steps}`);

  const shown = await pollPage(chromium, session, "[...document.querySelectorAll('#hashes li')].map((item) => item.textContent)");
  const hashes = Object.fromEntries(shown.map((line) => line.match(/^step (\d+): (0x[0-9a-f]{16})$/).slice(1)));
  assert.deepEqual(hashes, expected);
  assert.equal(await pollPage(chromium, session, "document.getElementById('hash').textContent"), `step ${steps}: ${expected[steps]}`);
});

test('a click on the canvas drops 100 bodies where it lands', async () => {
  const before = await pollPage(chromium, session, 'orvPage.world.bodyCount');
  const canvas = "document.getElementById('world')";
  const box = await pollPage(chromium, session, `JSON.stringify({ ...${canvas}.getBoundingClientRect().toJSON(), pixels: [${canvas}.width, ${canvas}.height] })`);
  const { left, top, width, height, pixels } = JSON.parse(box);
  const [x, y] = [left + width / 2, top + height / 3];
  for (const type of ['mousePressed', 'mouseReleased']) {
    await chromium.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 }, session);
  }
  const count = await pollPage(chromium, session, `orvPage.world.bodyCount !== ${before} && orvPage.world.bodyCount`);
  assert.equal(count, before + 100);
  assert.match(await pollPage(chromium, session, "document.getElementById('figures').textContent"), new RegExp(`^bodies ${count}`));
  // Each within the 60 by 60 square around the click, in the world's units: the canvas shows
  // the loaded world scaled to fit its own pixels, which its element shows scaled to its box.
  const placed = JSON.parse(
    await pollPage(
      chromium,
      session,
      `JSON.stringify(Array.from({ length: 100 }, (_, i) => orvPage.world.body(${before} + i).position))`,
    ),
  );
  const view = JSON.parse(await pollPage(chromium, session, 'JSON.stringify(orvPage.view)'));
  const clicked = [((x - left) * pixels[0]) / width, ((y - top) * pixels[1]) / height];
  const centre = [(clicked[0] - view.offsetX) / view.scale, (clicked[1] - view.offsetY) / view.scale];
  for (const [bx, by] of placed) {
    assert.ok(Math.abs(bx - centre[0]) <= 30.001 && Math.abs(by - centre[1]) <= 30.001, `${bx}, ${by} near ${centre}`);
  }
});
