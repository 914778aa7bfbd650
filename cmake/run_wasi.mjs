// Runs a WebAssembly program built for wasm32-wasi under node's WASI, as the wasm build's
// emulator (cmake/wasm32-wasi.cmake): node run_wasi.mjs PROGRAM.wasm [ARGUMENTS...]. The
// program sees the whole file system at /, and its exit code is this process's.
import { readFile } from 'node:fs/promises';
import process from 'node:process';
import { WASI } from 'node:wasi';

const [program, ...args] = process.argv.slice(2);
if (program === undefined) {
  process.stderr.write('usage: node run_wasi.mjs PROGRAM.wasm [ARGUMENTS...]\n');
  process.exit(2);
}
const wasi = new WASI({
  version: 'preview1',
  args: [program, ...args],
  env: process.env,
  preopens: { '/': '/' },
  returnOnExit: true,
});
const module = await WebAssembly.compile(await readFile(program));
const instance = await WebAssembly.instantiate(module, wasi.getImportObject());
process.exitCode = wasi.start(instance);
