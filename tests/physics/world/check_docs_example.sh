#!/usr/bin/env bash
# Compiles and runs a C example of docs/physics.md against the built library, as a reader who
# copies it would, and checks what it prints.
# Usage: check_docs_example.sh C_COMPILER INCLUDE_DIR LIBRARY_DIR DOCS_PAGE SECTION EXPECTED
set -euo pipefail
if [ $# -ne 6 ]; then
  echo "usage: check_docs_example.sh C_COMPILER INCLUDE_DIR LIBRARY_DIR DOCS_PAGE SECTION EXPECTED" >&2
  exit 2
fi
compiler=$1 include=$2 libraries=$3 page=$4 section=$5 expected=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The first C block after the section's heading.
awk -v heading="## $section" '
  $0 == heading { inside = 1; next }
  inside && /^## / { exit }
  inside && /^```c$/ { copying = 1; next }
  copying && /^```$/ { exit }
  copying { print }
' "$page" >"$work/example.c"
if [ ! -s "$work/example.c" ]; then
  echo "no C example under \"## $section\" in $page" >&2
  exit 1
fi
"$compiler" -std=c99 -Wall -Werror -I"$include" "$work/example.c" -L"$libraries" -lOrvDynamics \
  -Wl,-rpath,"$libraries" -o "$work/example"
printed=$("$work/example")
if [ "$printed" != "$expected" ]; then
  echo "the example printed \"$printed\", not \"$expected\"" >&2
  exit 1
fi
