// The page: a world stepped once a frame and drawn on the canvas, its figures once a second
// and its state hash every 60 steps. It starts with a pile in a box; a click drops 100 bodies
// where it lands; a saved world loaded from a file is continued by the library's step alone
// (no box: its own rules only). Query parameters: ?bodies=N for the pile (1500), ?paused to
// start paused, ?steps=N to stop after N steps of each world.
import { World } from './orvdynamics/orvdynamics.js';
import { bodiesDropped, buildPile, dropBodies, keepInsideBox, Numbers } from './pile.js';
import { View } from './view.js';

const hashEvery = 60;
const parameters = new URLSearchParams(window.location.search);
const pileBodies = parameters.has('bodies') ? Number(parameters.get('bodies')) : 1500;
const stopAfter = parameters.has('steps') ? Number(parameters.get('steps')) : Infinity;

const element = (id) => document.getElementById(id);
const canvas = element('world');
const context = canvas.getContext('2d');

// What the page shows; on window for the console and for the page's test.
const page = {
  world: null,
  numbers: null,
  view: new View(),
  box: false, // the page's own pile, kept in the canvas
  steps: 0,
  running: !parameters.has('paused'),
  figures: { since: performance.now(), frames: 0, stepMilliseconds: 0 },
};
window.orvPage = page;

function hex(hash) {
  return `0x${hash.toString(16).padStart(16, '0')}`;
}

function showHash() {
  const line = `step ${page.steps}: ${hex(page.world.stateHash())}`;
  element('hash').textContent = line;
  const item = document.createElement('li');
  item.textContent = line;
  element('hashes').prepend(item);
}

function showProblem(text) {
  element('problem').textContent = text;
  element('problem').hidden = text === '';
}

// A world from now on: the counts start again, and its hash before any step is the first shown.
function begin(world, source, box, numbers = new Numbers()) {
  Object.assign(page, { world, numbers, box, steps: 0 });
  page.view = box ? new View() : View.fitting(world, canvas);
  element('source').textContent = source;
  element('hashes').replaceChildren();
  element('step').textContent = '0';
  element('figures').textContent = `bodies ${world.bodyCount}`;
  showProblem('');
  showHash();
}

async function newPile() {
  const world = await World.create();
  const numbers = new Numbers(); // its draws go on for the bodies dropped into the pile
  buildPile(world, numbers, pileBodies, canvas.width, canvas.height);
  begin(world, `a pile of ${pileBodies} bodies`, true, numbers);
}

async function load(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const world = await World.create();
  try {
    world.restore(bytes);
  } catch (error) {
    showProblem(`${file.name}: ${error.message}`);
    return;
  }
  begin(world, file.name, false);
}

function step() {
  const start = performance.now();
  page.world.step();
  page.figures.stepMilliseconds += performance.now() - start;
  page.steps += 1;
  if (page.box) keepInsideBox(page.world, canvas.width, canvas.height);
  if (page.steps % hashEvery === 0) showHash();
  element('step').textContent = String(page.steps);
}

// The figures the pile program shows, renewed once a second: bodies, mean step time, frames.
function countFrame() {
  const figures = page.figures;
  figures.frames += 1;
  const elapsed = performance.now() - figures.since;
  if (elapsed < 1000) return;
  const stepTime = (figures.stepMilliseconds / figures.frames).toFixed(2);
  const frameRate = ((1000 * figures.frames) / elapsed).toFixed(0);
  element('figures').textContent = `bodies ${page.world.bodyCount}, step ${stepTime} ms, frame ${frameRate} fps`;
  Object.assign(figures, { since: performance.now(), frames: 0, stepMilliseconds: 0 });
}

function frame() {
  if (page.world !== null) {
    if (page.running && page.steps < stopAfter) step();
    page.view.draw(page.world, context);
    countFrame();
  }
  window.requestAnimationFrame(frame);
}

function save() {
  const blob = new Blob([page.world.snapshot()], { type: 'application/octet-stream' });
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = `world-step-${page.steps}.orvworld`;
  link.click();
  URL.revokeObjectURL(link.href);
}

canvas.addEventListener('pointerdown', (event) => {
  if (page.world === null) return;
  const bounds = canvas.getBoundingClientRect();
  const [x, y] = page.view.toWorld(
    ((event.clientX - bounds.left) * canvas.width) / bounds.width,
    ((event.clientY - bounds.top) * canvas.height) / bounds.height,
  );
  dropBodies(page.world, page.numbers, bodiesDropped, x - 30, y - 30, 60, 60);
  element('figures').textContent = `bodies ${page.world.bodyCount}`;
});
element('run').addEventListener('click', () => {
  page.running = !page.running;
  element('run').textContent = page.running ? 'Pause' : 'Run';
});
element('step-once').addEventListener('click', () => page.world !== null && step());
element('new-pile').addEventListener('click', () => newPile());
element('save').addEventListener('click', () => page.world !== null && save());
element('load').addEventListener('change', (event) => {
  const [file] = event.target.files;
  if (file !== undefined) load(file);
  event.target.value = '';
});

element('run').textContent = page.running ? 'Pause' : 'Run';
newPile().then(
  () => {
    document.body.dataset.ready = 'true';
    window.requestAnimationFrame(frame);
  },
  (error) => showProblem(`the physics did not load: ${error.message}`),
);
