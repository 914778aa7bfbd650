#!/usr/bin/env python3
"""scripts/new-program in a copy of the source tree: the names it refuses, with a message and
nothing created, and what it makes of a good one.

    new_program_test.py SOURCE STAGE
"""
import os
import shutil
import subprocess
import sys

# Names refused, and a word of the message that says why.
REFUSED = [
    ("", "empty"),
    ("two words", "letters, digits"),
    ("sl/ash", "letters, digits"),
    ("semi;colon", "letters, digits"),
    ("-dash-first", "letters, digits"),
    ("_underscore_first", "letters, digits"),
    ("dot.ted", "letters, digits"),
    ("é", "letters, digits"),
    ("x" * 65, "longer than 64"),
    ("demo", "already a program"),
    ("DEMO", "already a program"),
    ("con", "device name"),
    ("LPT1", "device name"),
    ("tvt", "clash"),
    ("TvCoreTemplate", "clash"),
    ("TvCoreTemplate_library", "clash"),
    ("TvCoreTemplate_pictures", "clash"),
    ("framework_test", "clash"),
    ("test", "clash"),
]


def snapshot(tree):
    """Every file under the tree with its bytes."""
    files = {}
    for folder, _, names in os.walk(tree):
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as data:
                files[os.path.relpath(path, tree)] = data.read()
    return files


def new_program(tree, *arguments):
    return subprocess.run([os.path.join(tree, "scripts", "new-program"), *arguments], cwd=tree,
                          capture_output=True, text=True, timeout=60)


def main():
    source, stage = sys.argv[1:3]
    tree = os.path.join(stage, "tree")
    shutil.rmtree(stage, ignore_errors=True)
    shutil.copytree(source, tree, ignore=shutil.ignore_patterns("build", ".git"))
    failures = []
    before = snapshot(tree)

    for arguments, word in [((name,), word) for name, word in REFUSED] + [((), "usage"), (("a", "b"), "usage")]:
        result = new_program(tree, *arguments)
        if result.returncode == 0 or word not in result.stderr:
            failures.append(f"{arguments}: exit {result.returncode}, said {result.stderr.strip()!r}, "
                            f"expected a refusal saying {word!r}")
        if snapshot(tree) != before:
            failures.append(f"{arguments}: the tree changed although the name was refused")
            before = snapshot(tree)

    made = new_program(tree, "My-game_2")
    folder = os.path.join(tree, "programs", "My-game_2")
    with open(os.path.join(tree, "programs", "CMakeLists.txt")) as text:
        registered = text.read().splitlines()[-1]
    if made.returncode != 0:
        failures.append(f"My-game_2 refused: {made.stderr.strip()}")
    elif sorted(os.listdir(folder)) != ["CMakeLists.txt", "picture.png", "program.cpp", "program.h"]:
        failures.append(f"programs/My-game_2 holds {sorted(os.listdir(folder))}")
    else:
        with open(os.path.join(folder, "CMakeLists.txt")) as text:
            build = text.read()
        for expected in ("tv_add_program(My-game_2\n", 'TITLE "My-game_2"', "WIDTH 640", "HEIGHT 360",
                         "PICTURES picture.png"):
            if expected not in build:
                failures.append(f"programs/My-game_2/CMakeLists.txt lacks {expected!r}")
        if registered != "add_subdirectory(My-game_2 ${CMAKE_BINARY_DIR}/program_builds/My-game_2)":
            failures.append(f"programs/CMakeLists.txt ends with {registered!r}")
        if "programs/My-game_2/program.cpp" not in made.stdout or "scripts/demo My-game_2" not in made.stdout:
            failures.append(f"no word of what to edit next: {made.stdout!r}")
        if new_program(tree, "my-GAME_2").returncode == 0:
            failures.append("a second program of the same name (other case) was made")

    for failure in failures:
        print("FAILED", failure)
    if not failures:
        print("new-program: all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
