#!/usr/bin/env bash
# The physics compiled from its sources as a project with a build system of its own compiles
# them: plain compiler command lines, none of this tree's CMake or its flags.
#   check_sources.sh build COMPILER [FLAG...]
#     compiles every shipped physics source, and the self-check with the determinism worlds,
#     with COMPILER and these flags alone, links them and runs the self-check (under
#     qemu-user when COMPILER builds for another machine); passes when it gives the hash.
#   check_sources.sh refuse TEXT COMPILER [FLAG...]
#     every shipped physics source must fail to compile with these flags, and its error say
#     TEXT (from exact_arithmetic.h).
# The shipped sources are physics/*.cpp, physics/separation/*.cpp and physics/trig/*.cpp;
# separation/row_scan_avx.cpp (with -mavx) and trig/*_fused.cpp (with -mfma) only for x86-64, as
# docs/determinism.md says.
set -euo pipefail
usage() {
  echo "usage: check_sources.sh build COMPILER [FLAG...] | refuse TEXT COMPILER [FLAG...]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
mode=$1
shift
case "$mode" in
build) [ $# -ge 1 ] || usage ;;
refuse)
  [ $# -ge 2 ] || usage
  text=$1
  shift
  ;;
*) usage ;;
esac
compiler=$1
shift
flags=("$@")
repo=$(cd "$(dirname "$0")/../../.." && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "sources: $*" >&2
  exit 1
}

command -v "$compiler" >/dev/null || fail "$compiler is not installed (scripts/setup installs it)"
machine=$("$compiler" -dumpmachine)
processor=${machine%%-*}
# x86_64_flags SOURCE: the flags of a source compiled for x86-64 only, else nothing.
x86_64_flags() {
  case "$(basename "$1")" in
  row_scan_avx.cpp) echo -mavx ;;
  *_fused.cpp) echo -mfma ;;
  esac
}
sources=()
for source in "$repo"/physics/*.cpp "$repo"/physics/separation/*.cpp "$repo"/physics/trig/*.cpp; do
  if [ -n "$(x86_64_flags "$source")" ] && [ "$processor" != x86_64 ]; then
    continue
  fi
  sources+=("$source")
done

# compile SOURCE OBJECT [FLAG...]: with the flags under test, then the given ones.
compile() {
  local source=$1 object=$2
  shift 2
  local own=()
  read -r -a own <<<"$(x86_64_flags "$source")"
  "$compiler" -std=c++17 "${flags[@]}" "${own[@]}" "$@" -I"$repo/physics/include" -c "$source" -o "$object"
}

if [ "$mode" = refuse ]; then
  for source in "${sources[@]}"; do
    name=${source#"$repo"/}
    if compile "$source" "$work/refused.o" 2>"$work/errors.txt"; then
      fail "$name compiles with ${flags[*]}"
    fi
    grep "exact_arithmetic.h" "$work/errors.txt" | grep -qF -- "$text" || {
      cat "$work/errors.txt" >&2
      fail "$name fails with ${flags[*]}, but not saying '$text'"
    }
  done
  echo "sources: all ${#sources[@]} refuse $compiler ${flags[*]}, saying '$text'"
  exit 0
fi

objects=()
for source in "${sources[@]}" "$repo/tests/physics/support/determinism_worlds.cpp" \
  "$repo/tests/physics/sources/self_check.cpp"; do
  object=$work/$(basename "$source" .cpp).o
  compile "$source" "$object" -I"$repo/tests/physics/support" || fail "${source#"$repo"/} does not compile"
  objects+=("$object")
done
"$compiler" "${flags[@]}" "${objects[@]}" -o "$work/self_check" || fail "the self-check does not link"

runner=()
if [ "$processor" != "$(uname -m)" ]; then
  runner=("qemu-$processor" -L "/usr/$machine")
fi
"${runner[@]}" "$work/self_check" || fail "$compiler ${flags[*]}: the self-check failed"
