#!/usr/bin/env python3
"""Starts every program of an unpacked template archive under Wine, in its own folder there,
as a user would: its window must appear, stay up for a moment, and Escape must end it with
exit code 1. Run in an X display (xvfb-run -s "-screen 0 1280x720x24") with the Wine
environment of scripts/wine-env.

    start_programs.py TEMPLATE_FOLDER
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "wine"))
from wine_run import Failure, poll, read_program_file, xdotool  # noqa: E402


def start(folder):
    executable, title, window = read_program_file(folder)
    with open(os.path.join(folder, "..", f"{os.path.basename(folder)}.log"), "wb") as log:
        process = subprocess.Popen(["wine", executable], cwd=folder, stdin=subprocess.DEVNULL,
                                   stdout=log, stderr=log)
    try:
        def visible():
            if process.poll() is not None:
                raise Failure(f"{executable} ended early with exit code {process.returncode}")
            found = xdotool("search", "--onlyvisible", "--name", f"^{title}$").stdout.split()
            return found[0] if found else None
        handle = poll(f'the window "{title}"', visible, timeout=40)
        # Up for a second and a half: it has run frames, not only opened.
        try:
            process.wait(timeout=1.5)
            raise Failure(f"{executable} ended by itself with exit code {process.returncode}")
        except subprocess.TimeoutExpired:
            pass
        left, top, width, height = window
        xdotool("mousemove", str(left + width // 2), str(top + height // 2))
        xdotool("windowfocus", "--sync", handle)
        xdotool("key", "--clearmodifiers", "Escape")
        try:
            code = process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            raise Failure(f"{executable} was still running 15 s after Escape")
        if code != 1:
            raise Failure(f"{executable} ended with exit code {code} after Escape, expected 1")
        print(f"archive: {os.path.basename(folder)}/{executable} opened \"{title}\" and Escape ended it with 1")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait(timeout=10)


def main():
    if len(sys.argv) != 2:
        print("usage: start_programs.py TEMPLATE_FOLDER", file=sys.stderr)
        return 2
    if not os.environ.get("DISPLAY"):
        print("start_programs.py: no DISPLAY; run under xvfb-run", file=sys.stderr)
        return 1
    root = sys.argv[1]
    folders = sorted(os.path.join(root, name) for name in os.listdir(root)
                     if os.path.isfile(os.path.join(root, name, "program.txt")))
    if not folders:
        print(f"FAILED: {root} holds no program folder", file=sys.stderr)
        return 1
    try:
        for folder in folders:
            start(folder)
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
