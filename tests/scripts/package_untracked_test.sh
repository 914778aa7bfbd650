#!/usr/bin/env bash
# scripts/package names the programs git does not track, and the untracked files of those it
# does, before it builds anything; of a clean checkout it says nothing of the kind. Run in a
# throwaway git copy of the tree, with scripts/setup a no-op and a `cmake` that stops the
# script at its first build.
#   tests/scripts/package_untracked_test.sh SOURCE STAGE
set -euo pipefail
source_tree=$1
stage=$2
rm -rf "$stage"
mkdir -p "$stage/tools"
tree=$stage/tree
mkdir "$tree"
(cd "$source_tree" && git ls-files -z | xargs -0 cp --parents -t "$tree")
printf '#!/bin/sh\nexit 0\n' >"$tree/scripts/setup"
printf '#!/bin/sh\necho "cmake stand-in: stop" >&2\nexit 1\n' >"$stage/tools/cmake"
chmod +x "$tree/scripts/setup" "$stage/tools/cmake"
git -C "$tree" init -q
git -C "$tree" add -A
git -C "$tree" -c user.name=test -c user.email=test@example.com commit -q -m tree

package() {
  # Its exit code is the stand-in's stop; what it said is the test.
  (cd "$tree" && PATH="$stage/tools:$PATH" scripts/package --output "$stage/out" 2>&1) || true
}
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

said=$(package)
if grep -q "git does not track\|not tracked by git" <<<"$said"; then
  fail "a clean checkout: $said"
fi
grep -q "cmake stand-in: stop" <<<"$said" || fail "the stand-in cmake was not reached: $said"

mkdir "$tree/programs/shelf"
echo "tv_add_program(shelf)" >"$tree/programs/shelf/CMakeLists.txt"
echo "picture" >"$tree/programs/catch/extra.png"
said=$(package)
grep -q "^package: programs/shelf is not tracked by git" <<<"$said" || fail "no word of shelf: $said"
grep -q "^package: programs/catch holds files git does not track (programs/catch/extra.png)" <<<"$said" \
  || fail "no word of catch's extra.png: $said"
if grep -q "programs/demo\|programs/pile" <<<"$said"; then
  fail "the tracked programs were named: $said"
fi
[ "$failures" -eq 0 ] && echo "package_untracked: all checks passed"
exit "$failures"
