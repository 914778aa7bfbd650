#!/usr/bin/env python3
"""scripts/demo-record when the program fails: it prints the program's exit code and what the
program wrote to its standard error, and exits 1. The program is a stand-in `wine` on PATH
that writes a line to each stream and exits with a code, and `xdotool` finds no window.

    demo_record_failure_test.py SOURCE STAGE
"""
import os
import shutil
import subprocess
import sys

# (what the stand-in program writes to its standard error, its exit code)
CASES = [
    ("pile: unknown option --fast\nusage: pile [--bodies N]", 2),
    ("", 3),
    ("\n".join(f"line {n}" for n in range(1, 61)), 1),  # exit code 1 but no window
]


def stand_in(path, body):
    with open(path, "w") as script:
        script.write("#!/bin/sh\n" + body)
    os.chmod(path, 0o755)


def main():
    source, stage = sys.argv[1:3]
    shutil.rmtree(stage, ignore_errors=True)
    tools, folder, out = (os.path.join(stage, name) for name in ("tools", "program", "out"))
    for made in (tools, folder):
        os.makedirs(made)
    with open(os.path.join(folder, "program.txt"), "w") as text:
        text.write("executable=stand_in.exe\ntitle=Stand In\nwidth=64\nheight=32\n")
    stand_in(os.path.join(tools, "xdotool"), "exit 0\n")
    failures = []
    for errors, code in CASES:
        with open(os.path.join(stage, "errors.txt"), "w") as text:
            text.write(errors + "\n" if errors else "")
        stand_in(os.path.join(tools, "wine"),
                 f"echo 'to standard output'\ncat '{stage}/errors.txt' >&2\nexit {code}\n")
        env = dict(os.environ, PATH=tools + os.pathsep + os.environ["PATH"])
        run = subprocess.run([os.path.join(source, "scripts", "demo-record"), folder, out, "1"],
                             env=env, capture_output=True, text=True, timeout=60)
        said = run.stdout + run.stderr
        lines = errors.splitlines()
        expected = [f"demo: exit code {code}", 'the window "Stand In" did not appear']
        expected += [f"  {line}" for line in lines[-40:]]
        if not lines:
            expected.append("wrote nothing to its standard error")
        missing = [part for part in expected if part not in said]
        if lines[:-40]:
            missing += [f"(left out) {line}" for line in lines[:-40] if f"  {line}\n" in said]
        if run.returncode != 1 or missing or "to standard output" in said:
            failures.append(f"exit {code}, errors {errors[:30]!r}: demo-record exited "
                            f"{run.returncode}, missing {missing}, said:\n{said}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
