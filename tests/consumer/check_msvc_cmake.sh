#!/usr/bin/env bash
# Builds tests/consumer/msvc/msvc_consumer.c as a CMake project of the MSVC ABI builds it
# (tests/consumer/msvc/CMakeLists.txt): clang-cl and lld-link through the toolchain file for
# the machine of PREFIX's OrvDynamics.dll, find_package(OrvDynamics) in PREFIX, TarvoCore found
# as a plain library in TARVO_CORE_PREFIX (default PREFIX). The program must be linked against
# OrvDynamics.lib, not MinGW's libOrvDynamics.dll.a (on 32-bit x86 lld-link would refuse it
# under /SAFESEH; on 64-bit it would take it), and run under Wine with the output of
# expected.txt. PREFIX is an installed Windows build or an unpacked release archive.
# The caller provides the Wine environment (scripts/wine-env and scripts/wine-prefix).
#   tests/consumer/check_msvc_cmake.sh PREFIX [TARVO_CORE_PREFIX]
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: tests/consumer/check_msvc_cmake.sh PREFIX [TARVO_CORE_PREFIX]" >&2
  exit 2
fi
repo=$(cd "$(dirname "$0")/../.." && pwd)
sources=$repo/tests/consumer/msvc
prefix=$(cd "$1" && pwd)
tarvo_core=$(cd "${2:-$1}" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "msvc cmake: $*" >&2
  exit 1
}

# shellcheck source=tests/consumer/msvc/msvc_common.sh
source "$sources/msvc_common.sh"

msvc_target "$prefix/bin/OrvDynamics.dll"
msvc_kernel32 "$work/kernel32.lib"
name="$(basename "$prefix"), $target through CMake"
build=$work/build
if ! cmake -S "$sources" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$sources/$target.cmake" -DCMAKE_PREFIX_PATH="$prefix;$tarvo_core" \
  -DORV_KERNEL32_LIBRARY="$work/kernel32.lib" >"$work/build.log" 2>&1 \
  || ! cmake --build "$build" >>"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  fail "$name: the build failed"
fi
link=$(ninja -C "$build" -t commands msvc_consumer | tail -n 1)
grep -qF "$prefix/lib/OrvDynamics.lib" <<<"$link" || fail "$name: not linked against OrvDynamics.lib: $link"
cp "$prefix/bin/OrvDynamics.dll" "$tarvo_core/bin/TarvoCore.dll" "$build/"
msvc_run "$name" "$build/msvc_consumer.exe"
# Leave no Wine server behind without a display (see check_consumers.sh).
timeout 60 wineserver --wait || true
