#!/usr/bin/env python3
"""A program of one's own, as a new user makes it: in a copy of the source tree, runs
scripts/new-program, builds the new program for Windows, and runs it under Wine in an X
display: its window titled NAME appears, its picture follows the pointer over a white
background, and Escape ends it with exit code 1. Before it runs, its copies of the DLLs, the
font's notice and its picture are deleted and the program built again: they come back.

    new_program.py --source DIR --tvt TVT --stage DIR

TVT is the host tvt that converts the program's picture. Needs DISPLAY (a 1280 x 720 screen),
WINEPREFIX and friends from scripts/wine-env.
"""
import argparse
import os
import shutil
import sys

from wine_run import Failure, WineProgram, poll, read_program_file, run, run_check

NAME = "wine-check_1"
PICTURE_GREEN = (0, 160, 80)  # the skeleton picture's disc


def make_program(source, tvt, stage):
    """The tree copied, the program made and built; returns its folder in the build."""
    tree = os.path.join(stage, "tree")
    shutil.rmtree(stage, ignore_errors=True)
    shutil.copytree(source, tree, ignore=shutil.ignore_patterns("build", ".git"))
    made = run(["scripts/new-program", NAME], cwd=tree)
    if made.returncode != 0 or f"programs/{NAME}/program.cpp" not in made.stdout:
        raise Failure(f"scripts/new-program {NAME} gave {made.returncode}: {made.stdout}{made.stderr}")
    for step in (["cmake", "--preset", "win32", f"-DTVT_EXECUTABLE={tvt}"],
                 ["cmake", "--build", "build/win32", "-j", "4", "--target", NAME]):
        built = run(step, timeout=600, cwd=tree)
        if built.returncode != 0:
            raise Failure(f"{' '.join(step)} failed:\n{built.stdout[-3000:]}{built.stderr[-3000:]}")
    return os.path.join(tree, "build", "win32", "programs", NAME)


def copies_come_back(tree, folder):
    """Deletes the program's copies beside it and builds it again: each comes back, with the
    bytes it had (they are build outputs, not a step after the program's link)."""
    names = ("OrvDynamics.dll", "TarvoCore.dll", "LICENSE-DejaVu.txt", "picture.tvt")
    before = {}
    for name in names:
        with open(os.path.join(folder, name), "rb") as data:
            before[name] = data.read()
        os.remove(os.path.join(folder, name))
    built = run(["cmake", "--build", "build/win32", "--target", NAME], timeout=600, cwd=tree)
    if built.returncode != 0:
        raise Failure(f"the build after the copies were deleted failed:\n{built.stdout[-3000:]}")
    for name in names:
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            raise Failure(f"{name} was deleted and the build did not put it back")
        with open(path, "rb") as data:
            if data.read() != before[name]:
                raise Failure(f"{name} came back with other bytes")


def picture_at(program, pointer):
    """Polls screenshots until the picture is drawn centred on the pointer."""
    def centred():
        frame = program.screenshot()
        drawn = frame.drawn()
        if drawn is None or frame.count(PICTURE_GREEN) < 1000:
            return None
        error = max(abs(a - b) for a, b in zip(drawn["centre"], pointer))
        return frame if error <= 3 else None
    return poll(f"the picture centred on the pointer at {pointer}", centred, timeout=20, interval=0.2)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", required=True, help="the source tree to copy")
    parser.add_argument("--tvt", required=True, help="the host tvt")
    parser.add_argument("--stage", required=True, help="folder to work in (emptied)")
    options = parser.parse_args()

    def check(started):
        folder = make_program(options.source, options.tvt, options.stage)
        copies_come_back(os.path.join(options.stage, "tree"), folder)
        executable, title, window = read_program_file(folder)
        if (executable, title, window[2:]) != (f"{NAME}.exe", NAME, (640, 360)):
            raise Failure(f"program.txt says {executable}, {title!r}, {window[2:]}")
        files = [os.path.join(folder, name) for name in
                 (executable, "OrvDynamics.dll", "TarvoCore.dll", "LICENSE-DejaVu.txt", "picture.tvt")]
        program = WineProgram(os.path.join(options.stage, "run"), files, executable, title, window)
        started(program)
        program.wait_for_window()
        for pointer in ((200, 100), (470, 260)):
            program.point_at(*pointer)
            frame = picture_at(program, pointer)
            white = frame.count((255, 255, 255), tolerance=0)
            if white < 0.9 * frame.width * frame.height:
                raise Failure(f"only {white} pixels of {frame.path} are the white background")
        program.escape_ends_with_1()
    return run_check("new program", options.stage, check)


if __name__ == "__main__":
    sys.exit(main())
