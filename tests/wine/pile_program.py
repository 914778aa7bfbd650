#!/usr/bin/env python3
"""pile.exe under Wine in an X display: it starts with its 2,000 bodies, draws them as discs
of two colours over much of the window, its pointer body follows the pointer, it writes its
figures on screen (read back with OCR) and nothing on standard output, and Escape ends it with
exit code 1; at the most bodies it takes (10,000), where a frame is longest, its figures say
so and Escape still ends it at once.

    pile_program.py --folder DIR --stage DIR

DIR is the pile's folder in the build (build/win32/programs/pile). Needs DISPLAY (a 1280 x 720
screen), WINEPREFIX and friends from scripts/wine-env.
"""
import argparse
import os
import re
import sys

from wine_run import Failure, WineProgram, poll, read_program_file, run_check

ORANGE = (255, 128, 0)  # group 0
BLUE = (32, 96, 223)    # group 1
GREY = (64, 64, 64)     # the pointer body
FIGURES_ROWS = 32       # pixels: the height of the figures' panel at the top
# As OCR reads `bodies N, step X ms, frame Y fps`: the punctuation is not relied on.
FIGURES = re.compile(r"bodies\s*(\d+)\W+step\s*([\d.]+)\s*ms\W+frame\s*([\d.]+)\s*fps")


def pointer_disc_at(program, pointer):
    """Polls screenshots until the grey pointer disc is centred within a few pixels of the pointer.
    The rows of the figures' panel are left out: the edges of its black letters are grey too."""
    def centred():
        frame = program.screenshot()
        xs, ys = [], []
        for index, pixel in enumerate(frame.pixels[FIGURES_ROWS * frame.width:], FIGURES_ROWS * frame.width):
            if all(abs(a - b) <= 6 for a, b in zip(pixel, GREY)):
                xs.append(index % frame.width)
                ys.append(index // frame.width)
        if len(xs) < 2000:  # a disc of radius 40 has about 5,000 pixels
            return None
        centre = (sum(xs) / len(xs), sum(ys) / len(ys))
        return frame if max(abs(a - b) for a, b in zip(centre, pointer)) <= 6 else None
    return poll(f"the pointer body at the pointer {pointer}", centred, timeout=30, interval=0.3)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--folder", required=True, help="the pile's folder in the build")
    parser.add_argument("--stage", required=True, help="folder to run it in (emptied)")
    options = parser.parse_args()

    def check(started):
        executable, title, window = read_program_file(options.folder)
        files = [os.path.join(options.folder, name) for name in
                 (executable, "OrvDynamics.dll", "TarvoCore.dll", "disc.tvt")]
        program = WineProgram(options.stage, files, executable, title, window)
        started(program)
        program.wait_for_window()

        def coloured():
            frame = program.screenshot()
            area = frame.width * frame.height
            shares = [frame.count(colour, tolerance=12) / area for colour in (ORANGE, BLUE)]
            return shares if min(shares) >= 0.1 else None
        poll("a tenth of the window orange and a tenth blue", coloured, timeout=30, interval=0.3)

        for pointer in ((200, 270), (760, 200)):
            program.point_at(*pointer)
            pointer_disc_at(program, pointer)

        def figures():
            return FIGURES.search(program.screenshot().read_text((0, 0, 520, 32)))
        read = poll("the figures at the top left", figures, timeout=20, interval=0.5)
        if read.group(1) != "2000":
            raise Failure(f"the figures read {read.group(0)!r}, not 2000 bodies")
        if program.output_lines():
            raise Failure(f"standard output holds {program.output_lines()[:3]}")
        program.escape_ends_with_1()
        print(f"pile: {read.group(0)}")

        largest = WineProgram(options.stage + "_largest", files, executable, title, window,
                              arguments=("--bodies", "10000"))
        started(largest)
        largest.wait_for_window()

        def largest_figures():
            read = FIGURES.search(largest.screenshot().read_text((0, 0, 560, 32)))
            return read if read and read.group(1) == "10000" else None
        read = poll("the figures of 10000 bodies", largest_figures, timeout=40, interval=0.5)
        largest.key("Escape")
        code = largest.exit_code(timeout=10)
        if code != 1:
            raise Failure(f"exit code {code} after Escape at 10000 bodies, expected 1")
        print(f"pile --bodies 10000: {read.group(0)}")
    return run_check("pile", options.stage, check)


if __name__ == "__main__":
    sys.exit(main())
