#!/usr/bin/env python3
"""A fatal start-up problem as a Windows user sees it, under Wine in an X display:

- pile.exe with a bad option (`--bodies abc`) shows the message in a message box captioned
  "pile" and makes no window of its own; closing the box (Return) ends it with exit code 2, the
  message is on standard error too, the screen keeps its size, and no window is left.
- failing_program.exe (tests/wine/failing_program) with a tray icon and full screen, told to
  fail in its set-up and in its main task: when the box is up, the program's window, its tray
  icon and its display mode are already undone; closing it ends it with exit code 3. The same
  program without a failure shows its tray icon (so the check would see one left behind).

    start_up_failure.py --pile DIR --failing DIR --window-tool EXE --stage DIR

DIRs are the programs' folders in the build. Needs DISPLAY (a 1280 x 720 screen), WINEPREFIX
and friends from scripts/wine-env.
"""
import argparse
import os
import sys

from wine_run import Failure, WineProgram, poll, read_program_file, run, run_check, xdotool

TRAY = "Wine System Tray"  # the window in which Wine shows tray icons when the desktop has no tray


def screen_size():
    """The X screen's size as the X server reports it: the display mode Wine would change."""
    info = run(["xdpyinfo"]).stdout
    for line in info.splitlines():
        if "dimensions:" in line:
            return line.split()[1]
    raise Failure(f"xdpyinfo gave no dimensions: {info[:200]!r}")


def visible(name):
    return xdotool("search", "--onlyvisible", "--name", name).stdout.split()


def start(options, folder, stage, arguments, extra=()):
    executable, title, window = read_program_file(folder)
    files = [os.path.join(folder, name) for name in (executable, "OrvDynamics.dll", "TarvoCore.dll", *extra)]
    return WineProgram(os.path.join(options.stage, stage), files, executable, title, window, arguments=arguments,
                       window_tool=options.window_tool)


def box_shown_alone(program, message):
    """Waits for the message box (the only window with the program's title: the program's own
    would also be of the class named so), and checks that the program made or left no window of
    its own and no tray icon, and wrote the message to standard error. Returns the box."""
    def box():
        if program.process.poll() is not None:
            raise Failure(f"the program ended early with exit code {program.process.returncode}")
        # A window with the title first (asking X starts no Wine process while the program
        # starts), then window_tool: the program's own window may show for a moment before a
        # failed set-up undoes it. Still there after window_tool found no window of the
        # program's class, the window is the box.
        found = visible(f"^{program.title}$")
        if not found or program.window_tool("probe").returncode != 2:
            return None
        return found[0] if found[0] in visible(f"^{program.title}$") else None
    box = poll("the message box, and no window of the program's own", box, timeout=40, interval=0.2)
    if visible(TRAY):
        raise Failure("while the box is up, the program's tray icon is still there")
    stderr = program.output_lines(program.stderr_path)
    if not any(message in line for line in stderr):
        raise Failure(f"standard error lacks {message!r}: {stderr[-5:]}")
    if not program.running_for(1.0):
        raise Failure(f"the program ended with {program.process.returncode} before the box was closed")
    if program.window_tool("probe").returncode != 2:
        raise Failure("a window of the program's own appeared while the box was up")
    return box


def close_box(program, box, expected_code):
    xdotool("windowfocus", "--sync", box)
    xdotool("key", "--window", box, "--clearmodifiers", "Return")
    code = program.exit_code(timeout=20)
    if code != expected_code:
        raise Failure(f"exit code {code} after the box was closed, expected {expected_code}")
    poll(f"no window titled {program.title}", lambda: not visible(f"^{program.title}$"), timeout=10, interval=0.2)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pile", required=True, help="the pile's folder in the build")
    parser.add_argument("--failing", required=True, help="failing_program's folder in the build")
    parser.add_argument("--window-tool", required=True, help="window_tool.exe")
    parser.add_argument("--stage", required=True, help="folder to run them in (emptied)")
    options = parser.parse_args()

    def check(started):
        before = screen_size()
        pile = start(options, options.pile, "pile", ("--bodies", "abc"), ("disc.tvt",))
        started(pile)
        box = box_shown_alone(pile, "pile: --bodies takes a whole number from 0 to")
        close_box(pile, box, 2)

        # The check sees a tray icon when there is one.
        shown = start(options, options.failing, "tray_shown", ("--tray",))
        started(shown)
        shown.wait_for_window()
        poll("the program's tray icon", lambda: visible(TRAY), timeout=15, interval=0.2)
        shown.escape_ends_with_1()
        poll("the tray icon removed at the end", lambda: not visible(TRAY), timeout=10, interval=0.2)

        for where in ("setup", "main"):
            failing = start(options, options.failing, f"fail_in_{where}",
                            ("--tray", "--fullscreen", "--fail-in", where))
            started(failing)
            box = box_shown_alone(failing, f"failing_program: told to fail in {where}")
            close_box(failing, box, 3)

        if visible(TRAY):
            raise Failure("a tray icon is left in Wine's system tray")
        after = screen_size()
        if after != before:
            raise Failure(f"the screen was {before} and is {after}")
        print(f"start-up failure: every box closed, exit codes 2 and 3, screen {after}, no tray icon left")
    return run_check("start-up failure", options.stage, check)


if __name__ == "__main__":
    sys.exit(main())
