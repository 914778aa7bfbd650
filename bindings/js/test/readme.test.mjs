// The README's example runs as written and prints what its comment says.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { rmSync, writeFileSync } from 'node:fs';
import test from 'node:test';
import { fileURLToPath } from 'node:url';

import { source } from './reference.mjs';

test("the README's example prints what it says", () => {
  const readme = source('bindings/js/README.md').toString();
  const example = /```js\n(.*?)```/s.exec(readme)[1];
  const promised = /\/\/ prints: (.*)$/m.exec(example)[1];
  // Beside the tests, so that it imports the package by name.
  const file = fileURLToPath(new URL('./readme-example.mjs', import.meta.url));
  writeFileSync(file, example);
  try {
    assert.equal(execFileSync(process.execPath, [file], { encoding: 'utf8' }).trim(), promised);
  } finally {
    rmSync(file);
  }
});
