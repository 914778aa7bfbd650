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
    ("TvCoreTemplate_libraries", "clash"),
    ("pile_libraries", "clash"),
    ("framework_test", "clash"),
    ("framework", "clash"),  # its tests would be framework_test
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
    elif sorted(os.listdir(folder)) != ["CMakeLists.txt", "picture.png", "program.cpp", "program.h", "tests"]:
        failures.append(f"programs/My-game_2 holds {sorted(os.listdir(folder))}")
    elif sorted(os.listdir(os.path.join(folder, "tests"))) != ["CMakeLists.txt", "program_test.cpp"]:
        failures.append(f"programs/My-game_2/tests holds {sorted(os.listdir(os.path.join(folder, 'tests')))}")
    else:
        with open(os.path.join(folder, "CMakeLists.txt")) as text:
            build = text.read()
        for expected in ("tv_add_program(My-game_2\n", 'TITLE "My-game_2"', "WIDTH 640", "HEIGHT 360",
                         "PICTURES picture.png"):
            if expected not in build:
                failures.append(f"programs/My-game_2/CMakeLists.txt lacks {expected!r}")
        with open(os.path.join(folder, "tests", "CMakeLists.txt")) as text:
            tests_build = text.read()
        with open(os.path.join(folder, "tests", "program_test.cpp")) as text:
            tests = text.read()
        if "tv_add_unit_test(My-game_2_test program_test.cpp LIBRARIES My-game_2_library" not in tests_build:
            failures.append(f"programs/My-game_2/tests/CMakeLists.txt is {tests_build!r}")
        if "class MyGame2Test : public" not in tests or "TEST_F(MyGame2Test, " not in tests or "@" in tests:
            failures.append("programs/My-game_2/tests/program_test.cpp has no suite MyGame2Test")
        if "add_subdirectory(tests)" not in build:
            failures.append("programs/My-game_2/CMakeLists.txt does not add its tests")
        if "ctest --preset host -R '^MyGame2Test\\.'" not in made.stdout:
            failures.append(f"no word of how to run the tests: {made.stdout!r}")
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
