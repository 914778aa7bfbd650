// The WebAssembly module's step against the native one, on the pile program's scenario: the
// page's pile (web/pile.js: 2,000 bodies of radii 4 to 12 in two groups, damping 0.9, gravity
// 9.81, in a 1280 by 720 box) stepped through the orvdynamics package, saved at a few points
// of its fall. Each saved world is then stepped the same way on both sides: restored
// (untimed), one step timed, 20 iterations a repetition, 5 repetitions, the median's mean;
// natively by build/host/bin/saved_world_step through libOrvDynamics.so.0, here through the
// module in node. Prints a table of both and their ratio.
//   node bench/wasm_step.mjs      (after the host and wasm presets are built)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { World } from '../build/wasm/js/node_modules/orvdynamics/orvdynamics.js';
import { buildPile, keepInsideBox, Numbers } from '../web/pile.js';

const [width, height, bodies] = [1280, 720, 2000];
const savedAt = [1, 30, 120, 300];
const [iterations, repetitions] = [20, 5]; // saved_world_step's too
const native = fileURLToPath(new URL('../build/host/bin/saved_world_step', import.meta.url));

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The scenario's saved worlds, in files: the pile in its box after each of savedAt's steps.
const folder = mkdtempSync(join(tmpdir(), 'orv-wasm-step-'));
const files = [];
const scenario = await World.create();
buildPile(scenario, new Numbers(), bodies, width, height);
for (let step = 1; step <= savedAt.at(-1); step += 1) {
  scenario.step();
  keepInsideBox(scenario, width, height);
  if (savedAt.includes(step)) {
    files.push(join(folder, `pile-step-${step}.orvworld`));
    writeFileSync(files.at(-1), scenario.snapshot());
  }
}

const world = await World.create();
function wasmMilliseconds(file) {
  const saved = readFileSync(file);
  const means = [];
  for (let r = 0; r < repetitions + 1; r += 1) {
    let total = 0;
    for (let i = 0; i < iterations; i += 1) {
      world.restore(saved);
      const start = performance.now();
      world.step();
      total += performance.now() - start;
    }
    if (r > 0) means.push(total / iterations); // the first repetition warms up
  }
  return median(means);
}

const report = JSON.parse(
  execFileSync(native, [
    `--benchmark_repetitions=${repetitions}`,
    '--benchmark_format=json',
    ...files,
  ]),
);
const nativeMilliseconds = (file) =>
  report.benchmarks.find((run) => run.run_name.startsWith(`${file}/`) && run.aggregate_name === 'median').real_time;

console.log('| pile after step | native | wasm | wasm / native |');
console.log('|---|---|---|---|');
files.forEach((file, k) => {
  const [n, w] = [nativeMilliseconds(file), wasmMilliseconds(file)];
  console.log(`| ${savedAt[k]} | ${n.toFixed(3)} ms | ${w.toFixed(3)} ms | ${(w / n).toFixed(2)} |`);
});
rmSync(folder, { recursive: true, force: true });
