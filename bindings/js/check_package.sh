#!/usr/bin/env bash
# The npm package of orvdynamics as npm pack makes it from the wasm build's staging
# (BUILD/js/node_modules/orvdynamics): packed twice, to the same bytes; holding exactly the
# files package.json lists and npm adds; installed into an empty folder without a registry
# (--offline: it has no dependencies); and there, imported by name, restoring the pile the
# 32-bit Windows DLL saved and stepping it to the recorded hashes.
#   bindings/js/check_package.sh build/wasm
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: bindings/js/check_package.sh BUILD_DIR" >&2
  exit 2
fi
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
staged=$(cd "$1/js/node_modules/orvdynamics" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
npm_quiet=(--cache "$work/cache" --no-audit --no-fund --loglevel=error)

for attempt in first second; do
  mkdir "$work/$attempt"
  (cd "$staged" && npm pack "${npm_quiet[@]}" --pack-destination "$work/$attempt" >/dev/null)
done
version=$(node -p "require('$staged/package.json').version")
tarball=orvdynamics-$version.tgz
cmp "$work/first/$tarball" "$work/second/$tarball"

expected="LICENSE README.md checks.js constants.js module.js orvdynamics.d.ts orvdynamics.js orvdynamics.wasm package.json world.js"
contents=$(tar -tzf "$work/first/$tarball" | sed 's|^package/||' | sort | tr '\n' ' ')
if [ "$contents" != "$expected " ]; then
  echo "check_package: $tarball holds: $contents" >&2
  echo "check_package: expected:     $expected" >&2
  exit 1
fi

mkdir "$work/empty"
cd "$work/empty"
npm install "${npm_quiet[@]}" --offline "$work/first/$tarball" >/dev/null
cp "$source_dir/bindings/js/check_installed.mjs" .
node check_installed.mjs "$source_dir/tests/physics/determinism/saved_worlds"
echo "check_package: $tarball packs the same twice, holds its files, and works from an empty folder"
