#!/usr/bin/env python3
"""A fatal start-up problem as a Windows user sees it: pile.exe started with a bad option
(`--bodies abc`) under Wine shows the message in a message box captioned "pile" and makes no
window of its own; closing the box (Return) ends it with exit code 2, the message is on
standard error too, the screen keeps its size, and no window is left.

    start_up_failure.py --folder DIR --window-tool EXE --stage DIR

DIR is the pile's folder in the build (build/win32/programs/pile). Needs DISPLAY (a 1280 x 720
screen), WINEPREFIX and friends from scripts/wine-env.
"""
import argparse
import os
import sys

from wine_run import Failure, WineProgram, poll, read_program_file, run, run_check, xdotool

MESSAGE = "pile: --bodies takes a whole number from 0 to"


def screen_size():
    """The X screen's size as the X server reports it: the display mode Wine would change."""
    info = run(["xdpyinfo"]).stdout
    for line in info.splitlines():
        if "dimensions:" in line:
            return line.split()[1]
    raise Failure(f"xdpyinfo gave no dimensions: {info[:200]!r}")


def visible(name):
    return xdotool("search", "--onlyvisible", "--name", name).stdout.split()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--folder", required=True, help="the pile's folder in the build")
    parser.add_argument("--window-tool", required=True, help="window_tool.exe")
    parser.add_argument("--stage", required=True, help="folder to run it in (emptied)")
    options = parser.parse_args()

    def check(started):
        executable, title, window = read_program_file(options.folder)
        files = [os.path.join(options.folder, name) for name in
                 (executable, "OrvDynamics.dll", "TarvoCore.dll", "disc.tvt")]
        before = screen_size()
        program = WineProgram(options.stage, files, executable, title, window, arguments=("--bodies", "abc"),
                              window_tool=options.window_tool)
        started(program)
        # The box is the only window titled "pile": the program's own would be of class "pile".
        box = program.wait_for_window()
        probe = program.window_tool("probe")
        if probe.returncode != 2:
            raise Failure(f"while the box is up, window_tool found the program's window: {probe.stdout!r}")
        stderr = program.output_lines(program.stderr_path)
        if not any(MESSAGE in line for line in stderr):
            raise Failure(f"standard error lacks {MESSAGE!r}: {stderr[-5:]}")
        if not program.running_for(1.0):
            raise Failure(f"the program ended with {program.process.returncode} before the box was closed")

        xdotool("windowfocus", "--sync", box)
        xdotool("key", "--window", box, "--clearmodifiers", "Return")
        code = program.exit_code(timeout=20)
        if code != 2:
            raise Failure(f"exit code {code} after the box was closed, expected 2")
        poll("no window titled pile", lambda: not visible(f"^{title}$"), timeout=10, interval=0.2)
        if visible("Wine System Tray"):
            raise Failure("a tray icon is left in Wine's system tray")
        after = screen_size()
        if after != before:
            raise Failure(f"the screen was {before} and is {after}")
        print(f"start-up failure: box closed, exit code {code}, screen {after}")
    return run_check("start-up failure", options.stage, check)


if __name__ == "__main__":
    sys.exit(main())
