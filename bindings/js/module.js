// The library's WebAssembly module, orvdynamics.wasm: found beside this file (or wherever the
// caller says), compiled once per source, and instantiated once per World, so that every
// World is an instance of its own, with its own memory and so its own world.

const besideThisFile = new URL('./orvdynamics.wasm', import.meta.url);
const compiled = new Map(); // a source's address -> its compiled module

async function bytesAt(url) {
  if (url.protocol === 'file:') {
    // node: no fetch of files; a browser never has a page's module on file:
    const { readFile } = await import('node:fs/promises');
    return readFile(url);
  }
  const response = await fetch(url);
  if (!response.ok) {
    throw new Error(`cannot load ${url.href}: ${response.status} ${response.statusText}`);
  }
  return response.arrayBuffer();
}

function compile(source) {
  if (source instanceof WebAssembly.Module) return Promise.resolve(source);
  if (source instanceof ArrayBuffer || ArrayBuffer.isView(source)) return WebAssembly.compile(source);
  if (typeof source !== 'string' && !(source instanceof URL)) {
    throw new TypeError('module must be a URL, a WebAssembly.Module or the bytes of one');
  }
  const url = new URL(source, import.meta.url);
  if (!compiled.has(url.href)) {
    const module = bytesAt(url).then((bytes) => WebAssembly.compile(bytes));
    module.catch(() => compiled.delete(url.href)); // a failed load may be tried again
    compiled.set(url.href, module);
  }
  return compiled.get(url.href);
}

// The instance's exports, initialised (the reactor's _initialize builds the world): the
// functions of OrvDynamics.h, memory, malloc and free.
export async function instantiate(source = besideThisFile) {
  const module = await compile(source);
  let memory = null;
  const imports = {
    wasi_snapshot_preview1: {
      // The one thing the library asks of its host: a monotonic clock in nanoseconds, by which
      // the separation chooses the faster of its large-world paths (never a result).
      clock_time_get(clock, precision, at) {
        const now = BigInt(Math.round(performance.now() * 1e6));
        new DataView(memory.buffer).setBigUint64(at >>> 0, now, true);
        return 0;
      },
    },
  };
  const instance = await WebAssembly.instantiate(module, imports);
  memory = instance.exports.memory;
  instance.exports._initialize();
  return instance.exports;
}
