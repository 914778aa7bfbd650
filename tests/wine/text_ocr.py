#!/usr/bin/env python3
"""TarvoCore's text read back from a screenshot: text_window.exe draws lines of text black on
white with TvTextDraw, and tesseract (OCR) must read each line as it was drawn. Each line's
ink must also lie in the box that its corner, height and TvTextWidth give.

    text_ocr.py --bin DIR --text-window EXE --window-tool EXE --stage DIR

DIR holds TarvoCore.dll. Needs DISPLAY (a 1280 x 720 screen), WINEPREFIX and friends from
scripts/wine-env, and tesseract with its English data (scripts/setup installs them).
"""
import argparse
import math
import os
import subprocess
import sys

from wine_run import CONVERT, WHITE, Failure, WineProgram, poll, run, run_check

TITLE = "TarvoCoreText"
WINDOW = (320, 180, 640, 360)  # left, top, width, height: screen pixels

# x, y, height (client-area pixels) and the text, lines apart so that their boxes never meet.
LINES = [
    (10, 8, 12, "SCORE 42"),
    (150, 8, 12, "FPS 60"),
    (10, 30, 16, "SCORE 42"),
    (150, 30, 16, "FPS 60"),
    (10, 60, 32, "SCORE 42"),
    (250, 60, 32, "FPS 60"),
    (10, 110, 48, "SCORE 42"),
    (10, 170, 48, "FPS 60"),
    (10, 240, 24, "The quick brown fox jumps"),
    (10, 280, 16, "bodies 2000, step 1.6 ms"),
    (10, 310, 12, "Frame 38 fps (limit 60)"),
]
MARGIN = 2  # pixels around a line's box that its ink may reach (glyphs overhang a little)


def ocr(frame_path, box, height, stage, index):
    """The text tesseract reads in `box` (left, top, right, bottom) of the window's client
    area, scaled up so that a line is at least 36 pixels high (OCR reads small print badly)."""
    left, top, right, bottom = box
    scale = max(1, math.ceil(36 / height))
    band = os.path.join(stage, f"line{index:02d}.png")
    run([CONVERT, frame_path, "-crop", f"{right - left}x{bottom - top}+{WINDOW[0] + left}+{WINDOW[1] + top}",
         "+repage", "-resize", f"{scale * 100}%", band], timeout=30)
    result = subprocess.run(["tesseract", band, "stdout", "--psm", "7", "-l", "eng"],
                            capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        raise Failure(f"tesseract failed on {band}: {result.stderr.strip()}")
    return result.stdout.strip()


def check(options, started):
    arguments = [str(value) for value in WINDOW]
    for x, y, height, text in LINES:
        arguments += [str(x), str(y), str(height), text]
    program = WineProgram(options.stage, [os.path.join(options.bin, "TarvoCore.dll"), options.text_window],
                          os.path.basename(options.text_window), TITLE, WINDOW, arguments,
                          window_tool=options.window_tool)
    started(program)
    program.wait_for_window()
    widths = poll("the text widths on standard output",
                  lambda: (lambda lines: lines if len(lines) == len(LINES) else None)(program.output_lines()),
                  timeout=20)
    boxes = []
    for (x, y, height, text), width in zip(LINES, widths):
        width = float(width)
        if not width > 0:
            raise Failure(f"TvTextWidth gave {width} for {text!r} at {height}")
        boxes.append((x - MARGIN, y - MARGIN, math.ceil(x + width) + MARGIN, y + height + MARGIN))

    # The first frames may still be on their way to the screen: wait for the white background
    # (the text covers far less than a tenth of the window) with something drawn on it.
    def drawn():
        frame = program.screenshot()
        white = frame.count(WHITE, tolerance=0)
        return frame if 0.9 * len(frame.pixels) < white < len(frame.pixels) else None
    frame = poll("text in the window", drawn, timeout=20, interval=0.5)

    for index, pixel in enumerate(frame.pixels):
        if pixel == WHITE:
            continue
        px, py = index % frame.width, index // frame.width
        if not any(left <= px < right and top <= py < bottom for left, top, right, bottom in boxes):
            raise Failure(f"ink at ({px}, {py}), outside every line's box")
    problems = []
    for index, ((x, y, height, text), box) in enumerate(zip(LINES, boxes)):
        left, top, right, bottom = box
        inked = sum(1 for py in range(top, bottom) for px in range(left, right)
                    if frame.pixels[py * frame.width + px] != WHITE)
        if inked == 0:
            problems.append(f"nothing drawn for {text!r} at {height} px")
            continue
        read = ocr(frame.path, box, height, options.stage, index)
        if read != text:
            problems.append(f"{text!r} at {height} px was read as {read!r}")
    if problems:
        raise Failure("; ".join(problems))

    if program.window_tool("close").returncode != 0:
        raise Failure("window_tool could not post WM_CLOSE")
    code = program.exit_code()
    if code != 0:
        raise Failure(f"exit code {code} after WM_CLOSE, expected 0")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True, help="the folder of TarvoCore.dll")
    parser.add_argument("--text-window", required=True, help="text_window.exe")
    parser.add_argument("--window-tool", required=True, help="window_tool.exe")
    parser.add_argument("--stage", required=True, help="a work folder (emptied)")
    options = parser.parse_args()
    return run_check("text_ocr", options.stage, lambda started: check(options, started))


if __name__ == "__main__":
    sys.exit(main())
