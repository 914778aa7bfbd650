// Debian's Chromium, headless, driven through the DevTools protocol over a pipe
// (--remote-debugging-pipe: commands on its descriptor 3, answers and events on 4), with no
// dependency: JSON messages ended by a NUL byte. A fresh profile each time, no network of its
// own, and no sandbox only when running as root (where Chromium refuses to start with one).
import { spawn } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';

const flags = [
  '--headless',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--window-size=1100,1000',
  '--remote-debugging-pipe',
];

// Resolves within limit milliseconds or rejects saying what was awaited.
function within(limit, what, promise) {
  let timer;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`no ${what} within ${limit} ms`)), limit);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

export class Chromium {
  #child;
  #profile;
  #next = 1;
  #waiting = new Map(); // message id -> { resolve, reject }
  #received = '';
  #exited;

  static async start() {
    const profile = await mkdtemp(join(tmpdir(), 'orv-chromium-'));
    const sandbox = process.geteuid?.() === 0 ? ['--no-sandbox'] : [];
    const child = spawn('chromium', [...flags, ...sandbox, `--user-data-dir=${profile}`, 'about:blank'], {
      stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'],
    });
    return new Chromium(child, profile);
  }

  constructor(child, profile) {
    this.#child = child;
    this.#profile = profile;
    this.log = ''; // what Chromium wrote on its standard error, for a failure's report
    child.stderr.on('data', (chunk) => {
      this.log = (this.log + chunk).slice(-20000);
    });
    this.#exited = new Promise((resolve) => child.once('exit', resolve));
    child.once('error', (error) => this.#failAll(error));
    child.once('exit', (code) => this.#failAll(new Error(`chromium exited (${code}):\n${this.log}`)));
    child.stdio[4].on('data', (chunk) => this.#receive(chunk));
  }

  #failAll(error) {
    for (const { reject } of this.#waiting.values()) reject(error);
    this.#waiting.clear();
  }

  #receive(chunk) {
    this.#received += chunk.toString();
    let end;
    while ((end = this.#received.indexOf('\0')) >= 0) {
      const message = JSON.parse(this.#received.slice(0, end));
      this.#received = this.#received.slice(end + 1);
      const waiting = this.#waiting.get(message.id);
      if (waiting === undefined) continue; // an event: none is listened to
      this.#waiting.delete(message.id);
      if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
      else waiting.resolve(message.result);
    }
  }

  // One command, answered within 30 seconds; sessionId: the page's, from attach().
  send(method, params = {}, sessionId = undefined) {
    const id = this.#next++;
    const answer = new Promise((resolve, reject) => this.#waiting.set(id, { resolve, reject, method }));
    this.#child.stdio[3].write(`${JSON.stringify({ id, method, params, sessionId })}\0`);
    return within(30000, `answer to ${method}`, answer);
  }

  // The session of the browser's first page.
  async attach() {
    const { targetInfos } = await this.send('Target.getTargets');
    const target = targetInfos.find((info) => info.type === 'page');
    const { sessionId } = await this.send('Target.attachToTarget', { targetId: target.targetId, flatten: true });
    return sessionId;
  }

  async close() {
    this.send('Browser.close').catch(() => {});
    await within(10000, 'exit of chromium', this.#exited).catch(() => this.#child.kill('SIGKILL'));
    await rm(this.#profile, { recursive: true, force: true });
  }
}

// Evaluates expression in the page until it gives something other than false, null or
// undefined, every 100 ms for at most limit milliseconds; resolves to that value.
export async function pollPage(chromium, session, expression, limit = 30000) {
  const deadline = Date.now() + limit;
  for (;;) {
    const { result, exceptionDetails } = await chromium.send(
      'Runtime.evaluate',
      { expression, returnByValue: true },
      session,
    );
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    if (result.value !== false && result.value !== null && result.value !== undefined) return result.value;
    if (Date.now() > deadline) throw new Error(`the page never gave ${expression} within ${limit} ms`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}
