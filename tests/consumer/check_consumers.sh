#!/usr/bin/env bash
# Installs a host build of OrvDynamics into a temporary prefix and uses it as people outside the
# tree would: a C-only CMake project with find_package, the same program built from the flags
# pkg-config gives, and the library added with add_subdirectory (the whole repository with
# its test-only packages made unfindable, and physics/ alone). Also checks the installed names,
# which versions the package answers (before 1.0 only the same minor one), and how a program
# built with pkg-config finds the library at run time. Given Windows builds as
# well, installs each and builds the program against it with find_package (DLL and import
# library), cross-compiled with that build's toolchain, and runs it under Wine (the caller
# provides the Wine environment: scripts/wine-env and scripts/wine-prefix).
#   tests/consumer/check_consumers.sh [HOST_BUILD [WINDOWS_BUILD...]]   (default build/host)
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$repo/build/host}" && pwd)
version=$(head -n 1 "$repo/VERSION")
major=${version%%.*}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() {
  echo "consumers: $*" >&2
  exit 1
}

configure() {
  local dir=$1
  shift
  cmake -S "$repo/tests/consumer" -B "$work/$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" \
    >"$work/$dir.log" 2>&1
}

build_and_run() {
  local dir=$1
  shift
  configure "$dir" "$@" || { cat "$work/$dir.log" >&2; fail "$dir: configure failed"; }
  cmake --build "$work/$dir" >>"$work/$dir.log" 2>&1 || { cat "$work/$dir.log" >&2; fail "$dir: build failed"; }
  "$work/$dir/consumer" "$version" || fail "$dir: the program's checks failed"
}

cmake --install "$build" --prefix "$prefix" >/dev/null

echo "== installed names"
[ "$(readlink "$prefix/lib/libOrvDynamics.so")" = "libOrvDynamics.so.$major" ] \
  || fail "libOrvDynamics.so does not point at libOrvDynamics.so.$major"
[ "$(readlink "$prefix/lib/libOrvDynamics.so.$major")" = "libOrvDynamics.so.$version" ] \
  || fail "libOrvDynamics.so.$major does not point at libOrvDynamics.so.$version"
soname=$(objdump -p "$prefix/lib/libOrvDynamics.so.$version" | awk '$1 == "SONAME" { print $2 }')
[ "$soname" = "libOrvDynamics.so.$major" ] || fail "SONAME is '$soname', not libOrvDynamics.so.$major"
[ -f "$prefix/include/OrvDynamics.h" ] || fail "no include/OrvDynamics.h"

echo "== find_package"
build_and_run package -DORV_ROUTE=package -DCMAKE_PREFIX_PATH="$prefix"
# The header's rule: before 1.0 a new minor version may break callers, so only the same
# major.minor answers; from 1.0 on, any request of the same major version up to this one.
minor=${version#*.}
minor=${minor%%.*}
accepted=("$major.$minor" "$major.$minor.0")
refused=("$major.$((minor + 1))" "$((major + 1)).0")
if [ "$major" -eq 0 ]; then
  [ "$minor" -gt 0 ] && refused+=("0.$((minor - 1))" "0.$((minor - 1)).9")
else
  accepted+=("$major.0")
fi
for request in "${accepted[@]}"; do
  configure "accepted_$request" -DORV_ROUTE=package -DCMAKE_PREFIX_PATH="$prefix" -DORV_REQUIRED_VERSION="$request" \
    || { cat "$work/accepted_$request.log" >&2; fail "find_package refused a request for version $request"; }
done
for request in "${refused[@]}"; do
  if configure "refused_$request" -DORV_ROUTE=package -DCMAKE_PREFIX_PATH="$prefix" \
    -DORV_REQUIRED_VERSION="$request"; then
    fail "find_package of $version accepted a request for version $request"
  fi
  grep -q "not compatible\|not suitable\|version" "$work/refused_$request.log" \
    || { cat "$work/refused_$request.log" >&2; fail "a request for $request failed for another reason than its version"; }
done
echo "consumers: $version answers ${accepted[*]} and refuses ${refused[*]}"

echo "== pkg-config"
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
[ "$(pkg-config --modversion orvdynamics)" = "$version" ] || fail "pkg-config gives another version"
# The two ways docs/physics.md gives for finding the library at run time outside the loader's
# path: an rpath at libdir, or LD_LIBRARY_PATH. Without either the program cannot start.
libdir=$(pkg-config --variable=libdir orvdynamics)
[ "$(cd "$libdir" && pwd -P)" = "$(cd "$prefix/lib" && pwd -P)" ] || fail "pkg-config's libdir is $libdir, not $prefix/lib"
# shellcheck disable=SC2046 # the flags are words
cc -std=c99 -Wall -Werror -o "$work/pkg_config_consumer" "$repo/tests/consumer/consumer.c" \
  $(pkg-config --cflags --libs orvdynamics) -Wl,-rpath,"$libdir"
env -u LD_LIBRARY_PATH "$work/pkg_config_consumer" "$version" || fail "pkg-config with an rpath: the program's checks failed"
# shellcheck disable=SC2046 # the flags are words
cc -std=c99 -Wall -Werror -o "$work/pkg_config_plain" "$repo/tests/consumer/consumer.c" \
  $(pkg-config --cflags --libs orvdynamics)
if env -u LD_LIBRARY_PATH "$work/pkg_config_plain" "$version" 2>/dev/null; then
  fail "pkg-config without an rpath: the program found the library in a temporary prefix by itself"
fi
LD_LIBRARY_PATH=$libdir "$work/pkg_config_plain" "$version" || fail "pkg-config with LD_LIBRARY_PATH: the program's checks failed"

echo "== add_subdirectory"
build_and_run repository -DORV_ROUTE=repository -DORV_SOURCE_DIR="$repo" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_PkgConfig=ON -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON
targets=$(ninja -C "$work/repository" -t targets all)
for unasked in tvt tvt_codec tvcore_framework physics_step physics_world_test; do
  if grep -q "^$unasked:" <<<"$targets"; then
    fail "add_subdirectory of the repository also builds $unasked"
  fi
done
build_and_run physics -DORV_ROUTE=physics -DORV_SOURCE_DIR="$repo"

for windows in "${@:2}"; do
  windows=$(cd "$windows" && pwd)
  name=$(basename "$windows")
  echo "== find_package in a Windows build ($name)"
  toolchain=$(sed -n 's/^CMAKE_TOOLCHAIN_FILE:[A-Z]*=//p' "$windows/CMakeCache.txt")
  cmake --install "$windows" --prefix "$work/${name}_prefix" >/dev/null
  [ -f "$work/${name}_prefix/bin/OrvDynamics.dll" ] || fail "$name: no bin/OrvDynamics.dll installed"
  configure "$name" -DORV_ROUTE=package -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_PREFIX_PATH="$work/${name}_prefix" -DCMAKE_FIND_ROOT_PATH="$work/${name}_prefix" \
    || { cat "$work/$name.log" >&2; fail "$name: configure failed"; }
  cmake --build "$work/$name" >>"$work/$name.log" 2>&1 \
    || { cat "$work/$name.log" >&2; fail "$name: build failed"; }
  cp "$work/${name}_prefix/bin/OrvDynamics.dll" "$work/$name/"
  (cd "$work/$name" && wine consumer.exe "$version") || fail "$name: the program's checks failed"
done
if [ $# -ge 2 ]; then
  # Leave no Wine server behind: one started here has no display, and programs started in
  # the same prefix while it lives would inherit that (and fail to open windows).
  timeout 60 wineserver --wait || true
fi
echo "consumers: all routes work"
