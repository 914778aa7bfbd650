#!/usr/bin/env bash
# Uses the installed Windows libraries as an MSVC toolchain would: each Windows build is
# installed into a temporary prefix (OrvDynamics, and TarvoCore's component), and
# tests/consumer/msvc/msvc_consumer.c is compiled for the MSVC ABI with clang
# (--target=i686-pc-windows-msvc or x86_64-pc-windows-msvc), linked by lld-link against the
# installed OrvDynamics.lib and TarvoCore.lib, without a C runtime, and run under Wine; its
# output must be tests/consumer/msvc/expected.txt. The 32-bit one is built twice: with the
# default calling convention and with stdcall as the default (MSVC's /Gz, clang's -mrtd). The MinGW
# import libraries are linked by lld-link too: on 64-bit as they are, on 32-bit only with
# /safeseh:no (their objects are not marked safe for SEH), which is checked as well. Then the
# same program through CMake and the installed package (check_msvc_cmake.sh).
# The caller provides the Wine environment (scripts/wine-env and scripts/wine-prefix).
#   tests/consumer/check_msvc_abi.sh WINDOWS_BUILD...   (e.g. build/win32 build/win64)
set -euo pipefail
if [ $# -eq 0 ]; then
  echo "usage: tests/consumer/check_msvc_abi.sh WINDOWS_BUILD..." >&2
  exit 2
fi
repo=$(cd "$(dirname "$0")/../.." && pwd)
sources=$repo/tests/consumer/msvc

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "msvc: $*" >&2
  exit 1
}

# shellcheck source=tests/consumer/msvc/msvc_common.sh
source "$sources/msvc_common.sh"

for build in "$@"; do
  build=$(cd "$build" && pwd)
  name=$(basename "$build")
  prefix=$work/installed/$name
  mkdir -p "$work/$name"
  cmake --install "$build" --prefix "$prefix" >/dev/null
  cmake --install "$build" --prefix "$prefix" --component TarvoCore >/dev/null
  for file in bin/OrvDynamics.dll bin/TarvoCore.dll lib/OrvDynamics.lib lib/TarvoCore.lib \
    lib/OrvDynamics.def lib/TarvoCore.def lib/libOrvDynamics.dll.a lib/libTarvoCore.dll.a \
    include/OrvDynamics.h include/TarvoCore.h; do
    [ -f "$prefix/$file" ] || fail "$name: $file is not installed"
  done
  msvc_target "$prefix/bin/OrvDynamics.dll"
  msvc_kernel32 "$work/$name/kernel32.lib"

  # link OUTPUT OBJECT LIBRARY...: lld-link as MSVC's link.exe is called, no default libraries.
  link() {
    local output=$1 object=$2
    shift 2
    lld-link /nologo /machine:"$linker_machine" /subsystem:console /entry:start /nodefaultlib \
      /out:"$output" "$object" "$@" "$work/$name/kernel32.lib"
  }

  # /Gz exists only for 32-bit x86 (64-bit Windows has one calling convention).
  conventions=(cdecl)
  [ "$linker_machine" = x86 ] && conventions+=(stdcall)
  for convention in "${conventions[@]}"; do
    flags=()
    [ "$convention" = stdcall ] && flags=(-mrtd)
    folder=$work/$name/$convention
    mkdir -p "$folder"
    cp "$prefix/bin/OrvDynamics.dll" "$prefix/bin/TarvoCore.dll" "$folder/"
    clang --target="$target" "${flags[@]}" -ffreestanding -nostdlibinc -fno-stack-protector -O1 \
      -Wall -Wextra -Werror -I"$prefix/include" -c "$sources/msvc_consumer.c" -o "$folder/consumer.obj"
    link "$folder/consumer.exe" "$folder/consumer.obj" "$prefix/lib/OrvDynamics.lib" "$prefix/lib/TarvoCore.lib"
    msvc_run "$name, $convention by default, OrvDynamics.lib" "$folder/consumer.exe"
  done

  folder=$work/$name/cdecl
  mingw=("$prefix/lib/libOrvDynamics.dll.a" "$prefix/lib/libTarvoCore.dll.a")
  if [ "$linker_machine" = x64 ]; then
    link "$folder/mingw.exe" "$folder/consumer.obj" "${mingw[@]}" || fail "$name: lld-link refused the MinGW import libraries"
  else
    # What docs/physics.md says: SafeSEH refuses the MinGW import libraries; without it they work.
    if link "$folder/mingw.exe" "$folder/consumer.obj" "${mingw[@]}" 2>"$work/safeseh.log"; then
      fail "$name: lld-link now takes the MinGW import libraries under /safeseh: say so in docs/physics.md"
    fi
    grep -qi "safeseh\|SEH" "$work/safeseh.log" || { cat "$work/safeseh.log" >&2; fail "$name: lld-link refused the MinGW import libraries for another reason"; }
    link "$folder/mingw.exe" "$folder/consumer.obj" "${mingw[@]}" /safeseh:no
  fi
  msvc_run "$name, the MinGW import libraries through lld-link" "$folder/mingw.exe"

  "$repo/tests/consumer/check_msvc_cmake.sh" "$prefix"
done
# Leave no Wine server behind without a display (see check_consumers.sh).
timeout 60 wineserver --wait || true
echo "msvc: the MSVC-ABI programs work"
