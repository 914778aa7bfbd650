#!/usr/bin/env bash
# scripts/test --quick runs only the host build and its unit tests. Checked on a copy of the
# script in a scratch tree whose only other script is a stand-in scripts/setup, with stand-ins
# for cmake and ctest first on PATH: every command it runs is logged, and anything else the
# whole run does (the house style, another preset, the Wine tests) fails for want of its script
# or shows in the log. Prints one line per failure; exit code 1 if there is one.
set -euo pipefail
repository=$(cd "$(dirname "$0")/../.." && pwd)

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tree/scripts" "$scratch/bin"
cp "$repository/scripts/test" "$scratch/tree/scripts/test"
log=$scratch/log
for command in setup cmake ctest; do
  # Each stand-in logs its name and arguments; ctest fails when FAIL_CTEST is set.
  cat >"$scratch/bin/$command" <<EOF
#!/usr/bin/env bash
echo "$command\${*:+ \$*}" >>"$log"
if [ "$command" = ctest ] && [ -n "\${FAIL_CTEST:-}" ]; then exit 8; fi
exit 0
EOF
  chmod +x "$scratch/bin/$command"
done
mv "$scratch/bin/setup" "$scratch/tree/scripts/setup"

jobs=$(nproc)
expected="setup
cmake --preset host
cmake --build --preset host -j $jobs
ctest --preset host -j $jobs"

status=0
PATH="$scratch/bin:$PATH" "$scratch/tree/scripts/test" --quick >/dev/null 2>"$scratch/errors" || status=$?
if [ "$status" -ne 0 ]; then
  fail "scripts/test --quick exits with $status: $(cat "$scratch/errors")"
elif [ "$(cat "$log")" != "$expected" ]; then
  fail "scripts/test --quick ran $(tr '\n' ';' <"$log"), expected $(tr '\n' ';' <<<"$expected")"
fi

# A failing unit test fails the quick run, with the test's exit code.
rm -f "$log"
status=0
FAIL_CTEST=1 PATH="$scratch/bin:$PATH" "$scratch/tree/scripts/test" --quick >/dev/null 2>&1 || status=$?
[ "$status" -eq 8 ] || fail "scripts/test --quick exits with $status when a unit test fails, expected 8"

# Its one option takes nothing after it: anything more is refused before anything runs.
for arguments in "--quick --quick" "--quick host" "quick"; do
  rm -f "$log"
  status=0
  # shellcheck disable=SC2086  # the words of each case are the arguments
  errors=$(PATH="$scratch/bin:$PATH" "$scratch/tree/scripts/test" $arguments 2>&1 >/dev/null) || status=$?
  if [ "$status" -ne 2 ] || ! grep -q '^usage: scripts/test \[--quick\]$' <<<"$errors"; then
    fail "scripts/test $arguments exits with $status and says '$errors', expected its usage and 2"
  elif [ -e "$log" ]; then
    fail "scripts/test $arguments ran $(tr '\n' ';' <"$log") before refusing"
  fi
done

[ "$failures" -eq 0 ] || exit 1
echo "scripts/test --quick: the host build and its unit tests only"
