#!/usr/bin/env python3
"""pile.exe under Wine at its limit of 60 frames per second and its 2,000 bodies keeps up: the
frame rate its figures show on screen (read back with OCR), over ten seconds once the pile has
settled, is at least 50 in the median. It prints every reading and the machine's load, so that
a failure says whether the machine or the program was slow.

    pile_frame_rate.py --folder DIR --stage DIR [--bodies N --least FPS]

(--bodies and --least measure other pile sizes by hand; the test runs the defaults.)

DIR is the pile's folder in the build (build/win32/programs/pile). Needs DISPLAY (a 1280 x 720
screen), WINEPREFIX and friends from scripts/wine-env.
"""
import argparse
import os
import statistics
import sys
import time

from pile_program import FIGURES
from wine_run import Failure, WineProgram, poll, read_program_file, run_check

LEAST_FPS = 50.0      # frames per second, the median's floor at a limit of 60
SETTLING = 8.0        # seconds after the first figures before the readings count
MEASURING = 10.0      # seconds of readings


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--folder", required=True, help="the pile's folder in the build")
    parser.add_argument("--stage", required=True, help="folder to run it in (emptied)")
    parser.add_argument("--bodies", type=int, default=2000, help="bodies the pile starts with")
    parser.add_argument("--least", type=float, default=LEAST_FPS, help="the median's floor, fps")
    options = parser.parse_args()
    bodies = str(options.bodies)

    def check(started):
        executable, title, window = read_program_file(options.folder)
        files = [os.path.join(options.folder, name) for name in
                 (executable, "OrvDynamics.dll", "TarvoCore.dll", "disc.tvt")]
        program = WineProgram(options.stage, files, executable, title, window, arguments=("--bodies", bodies))
        started(program)
        program.wait_for_window()
        program.point_at(1200, 700)  # out of the pile's way: its pointer body stays at the corner

        def figures():
            read = FIGURES.search(program.screenshot().read_text((0, 0, 560, 32)))
            return read if read and read.group(1) == bodies else None
        poll(f"the figures of {bodies} bodies", figures, timeout=40, interval=0.5)
        time.sleep(SETTLING)  # the pile falls and settles; the figures are read after it

        readings = []
        end = time.monotonic() + MEASURING
        while time.monotonic() < end:
            read = figures()
            if read:
                readings.append(float(read.group(3)))
            time.sleep(0.5)
        load = os.getloadavg()
        print(f"pile: frame rates read {readings}; load average {load[0]:.1f} on {os.cpu_count()} processors")
        if len(readings) < 5:
            raise Failure(f"only {len(readings)} readings of the figures in {MEASURING} s")
        median = statistics.median(readings)
        if median < options.least:
            raise Failure(f"median frame rate {median} fps, below {options.least} at a limit of 60 and {bodies} bodies")
        program.escape_ends_with_1()
        print(f"pile at {bodies} bodies: median {median} fps")
    return run_check("pile_frame_rate", options.stage, check)


if __name__ == "__main__":
    sys.exit(main())
