#!/usr/bin/env python3
"""catch.exe, the small game, under Wine in an X display: its dark blue paddle follows the
pointer along the bottom, red balls fall from the top, the paddle under the first three
catches them and the score written at the top left says so (read back with OCR), the frame
rate is written at the top right, a left click drops more balls, and Escape ends it with 1.

    catch_program.py --folder DIR --stage DIR

DIR is the game's folder in the build (build/win32/programs/catch). Needs DISPLAY (a 1280 x
720 screen), WINEPREFIX and friends from scripts/wine-env, and tesseract (scripts/setup).
"""
import argparse
import os
import re
import statistics
import sys

from wine_run import Failure, WineProgram, poll, read_program_file, run_check, xdotool

PADDLE = (32, 64, 128)    # dark blue: draw colour (0.125, 0.25, 0.5)
BALL = (200, 50, 20)      # the ball picture's red rim
PADDLE_ROWS = (442, 456)  # pixels: the paddle's top and bottom in the 480-pixel window
SCORE = re.compile(r"score\s*(\d+)")
FPS = re.compile(r"(\d+)\s*fps")


def paddle_centre(frame):
    """The mean x of the paddle's pixels in its rows, or None."""
    top, bottom = PADDLE_ROWS
    xs = [index % frame.width for index, pixel in enumerate(frame.pixels)
          if top <= index // frame.width < bottom and all(abs(a - b) <= 8 for a, b in zip(pixel, PADDLE))]
    return sum(xs) / len(xs) if len(xs) > 500 else None


def paddle_under(program, x):
    def there():
        centre = paddle_centre(program.screenshot())
        return centre is not None and abs(centre - x) <= 3
    poll(f"the paddle centred under the pointer at x {x}", there, timeout=20, interval=0.2)


def ball_pixels(program, shots=5):
    """The median count of ball-red pixels over a few screenshots (balls overlap now and then)."""
    return statistics.median(program.screenshot().count(BALL, tolerance=30) for _ in range(shots))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--folder", required=True, help="the game's folder in the build")
    parser.add_argument("--stage", required=True, help="folder to run it in (emptied)")
    options = parser.parse_args()

    def check(started):
        executable, title, window = read_program_file(options.folder)
        files = [os.path.join(options.folder, name) for name in
                 (executable, "OrvDynamics.dll", "TarvoCore.dll", "ball.tvt")]
        program = WineProgram(options.stage, files, executable, title, window)
        started(program)
        program.wait_for_window()
        # The three first balls fall at x 290, 320 and 350: the paddle at 320 catches them all.
        program.point_at(320, 300)
        paddle_under(program, 320)

        def scored():
            frame = program.screenshot()
            read = SCORE.search(frame.read_text((0, 0, 320, 40)))
            return (frame, int(read.group(1))) if read and int(read.group(1)) >= 3 else None
        frame, score = poll("the score at the top left to read 3 or more", scored, timeout=40, interval=0.5)
        rate = FPS.search(frame.read_text((440, 0, 640, 40)))
        if not rate or not 10 <= int(rate.group(1)) <= 70:
            raise Failure(f"the frame rate at the top right reads {frame.read_text((440, 0, 640, 40))!r}")

        program.point_at(100, 300)
        paddle_under(program, 100)
        before = ball_pixels(program)
        if before < 300:
            raise Failure(f"only {before} ball-red pixels: no balls falling")
        program.point_at(500, 300)
        xdotool("click", "1")
        after = poll("more balls after a click", lambda: (lambda n: n if n >= 1.6 * before else None)(
            ball_pixels(program)), timeout=10, interval=0.1)
        program.escape_ends_with_1()
        print(f"catch: score {score}, {rate.group(0)}, ball pixels {before} before a click, {after} after")
    return run_check("catch", options.stage, check)


if __name__ == "__main__":
    sys.exit(main())
