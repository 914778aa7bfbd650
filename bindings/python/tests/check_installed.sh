#!/usr/bin/env bash
# Installs the orvdynamics package with pip into throwaway virtual environments, as a user
# would (no package index), and runs its tests there against a host build of the library:
# first the source install, which is given the library by ORVDYNAMICS_LIBRARY, then the wheel
# that carries the library, with no variable at all.
#   bindings/python/tests/check_installed.sh [BUILD_DIR]   (default build/host)
# Debian's python3 has pytest (python3-pytest); the environments see its packages.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(cd "${1:-$repo/build/host}" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"  # so that the installed package is imported, not the one in the repository
pytest=(-m pytest -q -p no:cacheprovider "$repo/bindings/python/tests")

echo "-- the source install, with ORVDYNAMICS_LIBRARY"
/usr/bin/python3 -m venv --system-site-packages "$work/source"
"$work/source/bin/pip" install --no-index --disable-pip-version-check -q "$repo/bindings/python"
ORVDYNAMICS_LIBRARY=$build/bin/libOrvDynamics.so.0 PYTHONDONTWRITEBYTECODE=1 \
  "$work/source/bin/python" "${pytest[@]}"

echo "-- the wheel that carries the library, without it"
wheel=$(/usr/bin/python3 "$repo/bindings/python/build_wheel.py" \
  --library "$build/bin/libOrvDynamics.so.0" --out "$work/dist")
/usr/bin/python3 -m venv --system-site-packages "$work/wheel"
"$work/wheel/bin/pip" install --no-index --disable-pip-version-check -q "$wheel"
env -u ORVDYNAMICS_LIBRARY PYTHONDONTWRITEBYTECODE=1 "$work/wheel/bin/python" "${pytest[@]}"
