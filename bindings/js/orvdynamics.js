// orvdynamics: OrvDynamics, the 2D physics of circular bodies and links, from JavaScript, in
// node and in browsers, through the library's own WebAssembly module (orvdynamics.wasm,
// beside this file). README.md has the guide.
export * from './constants.js';
export { Body, Link, RestoreError, World } from './world.js';
