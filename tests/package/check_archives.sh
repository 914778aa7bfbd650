#!/usr/bin/env bash
# The release archives of scripts/package, used as people who download them would:
# - reproducible: made twice, the second time after the DLL, a program, tvt.exe and the .so
#   are linked again, they are the same bytes;
# - each unpacked in an empty folder and used from there: the library archives by a C program
#   through find_package (CMAKE_PREFIX_PATH at the unpacked folder) and through pkg-config,
#   run on the host or, for Windows, cross-compiled and run under Wine, and the Windows ones by
#   a CMake project of the MSVC ABI (tests/consumer/check_msvc_cmake.sh); the template archive's
#   programs started under Wine in their folders and ended with Escape (exit code 1), and its
#   tvt.exe converting a picture to and from .tvt with the same bytes as the host tvt.
# The caller provides the Wine environment (scripts/wine-env and scripts/wine-prefix); the
# programs run in a virtual display started here.
#   tests/package/check_archives.sh
set -euo pipefail
if [ $# -ne 0 ]; then
  echo "usage: tests/package/check_archives.sh" >&2
  exit 2
fi
repo=$(cd "$(dirname "$0")/../.." && pwd)
cd "$repo"
version=$(head -n 1 VERSION)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "archives: $*" >&2
  exit 1
}

echo "== archives, twice"
scripts/package --output "$work/first" >/dev/null
# Linked again from the same objects, the images must come out the same.
rm -f build/win32/bin/OrvDynamics.dll build/win32/programs/demo/TvCoreTemplate.exe build/win32/bin/tvt.exe \
  build/host/bin/libOrvDynamics.so."$version"
scripts/package --output "$work/second" >/dev/null
archives=(OrvDynamics-"$version"-linux-x86_64.tar.gz OrvDynamics-"$version"-win32.zip
  OrvDynamics-"$version"-win64.zip TvCoreTemplate-"$version"-win32.zip
  orvdynamics-"$version"-py3-none-linux_x86_64.whl orvdynamics-"$version"-py3-none-win32.whl
  orvdynamics-"$version"-py3-none-win_amd64.whl)
made=$(cd "$work/first" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[ "$made" = "$(printf '%s\n' "${archives[@]}" | LC_ALL=C sort)" ] \
  || fail "scripts/package made $(tr '\n' ' ' <<<"$made"), expected ${archives[*]}"
for archive in "${archives[@]}"; do
  cmp -s "$work/first/$archive" "$work/second/$archive" || fail "$archive differs between two runs"
done
echo "archives: the same bytes twice"

# has FOLDER FILE...: each FILE is in FOLDER.
has() {
  local folder=$1
  shift
  for file in "$@"; do
    [ -e "$folder/$file" ] || fail "$(basename "$folder") has no $file"
  done
}

# unpack ARCHIVE: into an empty folder of its own; prints the folder the archive holds.
unpack() {
  local archive=$1 name
  name=${archive%.zip}
  name=${name%.tar.gz}
  mkdir "$work/$name"
  case "$archive" in
  *.zip) (cd "$work/$name" && unzip -q "$work/first/$archive") ;;
  *) tar -xzf "$work/first/$archive" -C "$work/$name" ;;
  esac
  [ "$(ls "$work/$name")" = "$name" ] || fail "$archive does not hold exactly the folder $name"
  echo "$work/$name/$name"
}

# consumer_package DIR PREFIX [CMAKE ARGUMENT...]: tests/consumer by find_package from PREFIX.
consumer_package() {
  local dir=$1 prefix=$2
  shift 2
  if ! cmake -S tests/consumer -B "$work/$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORV_ROUTE=package \
    -DCMAKE_PREFIX_PATH="$prefix" "$@" >"$work/$dir.log" 2>&1 \
    || ! cmake --build "$work/$dir" >>"$work/$dir.log" 2>&1; then
    cat "$work/$dir.log" >&2
    fail "$dir: find_package from the unpacked archive failed"
  fi
}

docs=(README.md CHANGELOG.md LICENSE)
package=(include/OrvDynamics.h lib/cmake/OrvDynamics/OrvDynamicsConfig.cmake
  lib/cmake/OrvDynamics/OrvDynamicsConfigVersion.cmake lib/pkgconfig/orvdynamics.pc)

echo "== OrvDynamics for Linux"
prefix=$(unpack "OrvDynamics-$version-linux-x86_64.tar.gz")
has "$prefix" "${docs[@]}" "${package[@]}" lib/libOrvDynamics.so lib/libOrvDynamics.so.0 "lib/libOrvDynamics.so.$version"
consumer_package linux "$prefix"
"$work/linux/consumer" "$version" || fail "linux: the find_package program's checks failed"
# shellcheck disable=SC2046 # the flags are words
cc -std=c99 -Wall -Werror -o "$work/linux_pkg_config" tests/consumer/consumer.c \
  $(PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig pkg-config --cflags --libs orvdynamics) \
  -Wl,-rpath,"$(PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig pkg-config --variable=libdir orvdynamics)"
env -u LD_LIBRARY_PATH "$work/linux_pkg_config" "$version" || fail "linux: the pkg-config program's checks failed"

declare -A windows_prefix
for platform in win32 win64; do
  echo "== OrvDynamics for $platform"
  case "$platform" in
  win32) triplet=i686-w64-mingw32 ;;
  win64) triplet=x86_64-w64-mingw32 ;;
  esac
  prefix=$(unpack "OrvDynamics-$version-$platform.zip")
  windows_prefix[$platform]=$prefix
  has "$prefix" "${docs[@]}" "${package[@]}" bin/OrvDynamics.dll lib/libOrvDynamics.dll.a lib/OrvDynamics.lib \
    lib/OrvDynamics.def
  grep -q "Zope Public License" "$prefix/LICENSE" || fail "$platform: LICENSE lacks the MinGW-w64 runtime's notice"
  consumer_package "$platform" "$prefix" -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/$triplet.cmake" \
    -DCMAKE_FIND_ROOT_PATH="$prefix"
  # As docs/physics.md says: the DLL beside the program.
  cp "$prefix/bin/OrvDynamics.dll" "$work/$platform/"
  (cd "$work/$platform" && wine consumer.exe "$version") || fail "$platform: the find_package program's checks failed"
  mkdir "$work/${platform}_pkg_config"
  # shellcheck disable=SC2046 # the flags are words
  "$triplet-gcc" -std=c99 -Wall -Werror -o "$work/${platform}_pkg_config/consumer.exe" tests/consumer/consumer.c \
    $(PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig pkg-config --cflags --libs orvdynamics)
  cp "$prefix/bin/OrvDynamics.dll" "$work/${platform}_pkg_config/"
  (cd "$work/${platform}_pkg_config" && wine consumer.exe "$version") \
    || fail "$platform: the pkg-config program's checks failed"
done

echo "== TvCoreTemplate for win32"
template=$(unpack "TvCoreTemplate-$version-win32.zip")
has "$template" "${docs[@]}" tvt.exe TarvoCore/include/TarvoCore.h TarvoCore/bin/TarvoCore.dll \
  TarvoCore/lib/TarvoCore.lib TarvoCore/lib/libTarvoCore.dll.a TarvoCore/lib/TarvoCore.def
grep -q "Sean Barrett" "$template/LICENSE" || fail "the template's LICENSE lacks stb's notice (tvt.exe)"
for source in programs/*/CMakeLists.txt; do
  program=$(basename "$(dirname "$source")")
  executable=$(sed -n 's/^executable=//p' "$template/$program/program.txt")
  has "$template/$program" "$executable" OrvDynamics.dll TarvoCore.dll
done

echo "== OrvDynamics for Windows in a CMake project of the MSVC ABI"
# The program calls TarvoCore too: for 32-bit Windows from the template's archive; no archive
# holds it for 64-bit Windows, so there from the win64 build.
tests/consumer/check_msvc_cmake.sh "${windows_prefix[win32]}" "$template/TarvoCore"
cmake --install build/win64 --prefix "$work/win64_tarvo_core" --component TarvoCore >/dev/null
tests/consumer/check_msvc_cmake.sh "${windows_prefix[win64]}" "$work/win64_tarvo_core"

cp programs/demo/texture.png "$work/picture.png"
build/host/bin/tvt encode "$work/picture.png" "$work/host.tvt"
build/host/bin/tvt decode "$work/host.tvt" "$work/host.png"
(cd "$template" && wine tvt.exe encode "$work/picture.png" "$work/windows.tvt" \
  && wine tvt.exe decode "$work/host.tvt" "$work/windows.png") 2>"$work/tvt.log" \
  || { cat "$work/tvt.log" >&2; fail "tvt.exe failed"; }
cmp "$work/host.tvt" "$work/windows.tvt" || fail "tvt.exe encodes other bytes than the host tvt"
cmp "$work/host.png" "$work/windows.png" || fail "tvt.exe decodes to other bytes than the host tvt"
echo "archives: tvt.exe gives the host tvt's bytes both ways"

# The Linux wheel in a fresh environment outside the tree, with no variable pointing anywhere.
python3 -m venv "$work/venv"
"$work/venv/bin/pip" install -q --no-index "$work/first/orvdynamics-$version-py3-none-linux_x86_64.whl"
(cd "$work" && env -u ORVDYNAMICS_LIBRARY "$work/venv/bin/python" -c '
import orvdynamics
world = orvdynamics.World()
body = world.create_body(x=3.0, y=4.0, radius=1.0)
world.step()
assert (body.x, body.y) == (3.0, 4.0), (body.x, body.y)
') || fail "the packaged wheel does not work in a fresh environment"
echo "archives: the Linux wheel works in a fresh environment"

# The Wine server started without a display must be gone before the programs need one.
timeout 60 wineserver --wait || true
xvfb-run -a -s "-screen 0 1280x720x24" python3 tests/package/start_programs.py "$template" \
  || fail "the template's programs did not run from the unpacked archive"
timeout 60 wineserver --wait || true
echo "archives: every archive works from an empty folder"
