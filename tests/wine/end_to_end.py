#!/usr/bin/env python3
"""End-to-end checks of the real TvCoreTemplate.exe under Wine in an X display (Xvfb).

One case per run; each stages its own folder with the program, its two DLLs and (unless the
case is without it) texture.tvt, runs the program there, drives it with xdotool, reads
pixels from screenshots, and checks the exit code. Every wait polls with a bound.

    end_to_end.py CASE --bin DIR --texture FILE --window-tool EXE --stage DIR

Needs DISPLAY (a 1280 x 720 screen), WINEPREFIX and friends from scripts/wine-env.
"""
import argparse
import os
import shutil
import subprocess
import sys
import time

TITLE = "TvCoreTemplate"
WINDOW = (320, 180, 640, 360)  # left, top, width, height: screen pixels
CONVERT = "/usr/bin/convert"   # ImageMagick itself, whatever else is earlier on PATH
IMPORT = "/usr/bin/import"

WHITE = (255, 255, 255)
ARROW_ORANGE = (255, 176, 0)     # the demo picture's arrow
FALLBACK_LIGHT = (255, 0, 255)   # the fallback checkerboard's squares
FALLBACK_DARK = (0, 0, 0)

# Window styles (Win32 values).
WS_POPUP = 0x80000000
WS_CAPTION = 0x00C00000
WS_THICKFRAME = 0x00040000
WS_BORDER = 0x00800000
WS_DLGFRAME = 0x00400000


class Failure(Exception):
    pass


def poll(what, attempt, timeout, interval=0.1):
    """Calls attempt() until it returns something true, at most `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        result = attempt()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise Failure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


def run(command, timeout=20):
    return subprocess.run(command, capture_output=True, text=True, timeout=timeout)


def xdotool(*arguments):
    return run(["xdotool", *arguments])


class Frame:
    """The window's client area from one screenshot, RGB, (0, 0) at its top left."""

    def __init__(self, path):
        left, top, width, height = WINDOW
        run([IMPORT, "-silent", "-window", "root", path], timeout=30)
        raw = subprocess.run([CONVERT, path, "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                              "-depth", "8", "rgb:-"], capture_output=True, timeout=30).stdout
        if len(raw) != width * height * 3:
            raise Failure(f"screenshot {path} gave {len(raw)} bytes, not {width * height * 3}")
        self.path = path
        self.width = width
        self.height = height
        self.pixels = [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]

    def count(self, colour, tolerance=8):
        return sum(1 for p in self.pixels if all(abs(a - b) <= tolerance for a, b in zip(p, colour)))

    def drawn(self):
        """Centroid, bounding box and number of the pixels that are not the white background."""
        xs, ys = [], []
        for index, pixel in enumerate(self.pixels):
            if pixel != WHITE:
                xs.append(index % self.width)
                ys.append(index // self.width)
        if not xs:
            return None
        return {"count": len(xs), "centre": (sum(xs) / len(xs), sum(ys) / len(ys)),
                "box": (min(xs), min(ys), max(xs), max(ys))}


class Program:
    """One run of TvCoreTemplate.exe in its own staged folder."""

    def __init__(self, options, with_texture):
        self.options = options
        self.stage = options.stage
        shutil.rmtree(self.stage, ignore_errors=True)
        os.makedirs(self.stage)
        for name in ("TvCoreTemplate.exe", "OrvDynamics.dll", "TarvoCore.dll"):
            source = os.path.join(options.bin, name)
            if not os.path.exists(source):
                raise Failure(f"{source} is missing: build the win32 preset first")
            shutil.copy(source, self.stage)
        if with_texture:
            shutil.copy(options.texture, os.path.join(self.stage, "texture.tvt"))
        self.stdout_path = os.path.join(self.stage, "stdout.txt")
        self.stderr_path = os.path.join(self.stage, "stderr.txt")
        self.shots = 0
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            self.process = subprocess.Popen(["wine", "TvCoreTemplate.exe"], cwd=self.stage,
                                            stdin=subprocess.DEVNULL, stdout=out, stderr=err)
        self.window = None

    def wait_for_window(self):
        def visible():
            if self.process.poll() is not None:
                raise Failure(f"the program ended early with exit code {self.process.returncode}")
            found = xdotool("search", "--onlyvisible", "--name", f"^{TITLE}$").stdout.split()
            return found[0] if found else None
        self.window = poll(f'the window "{TITLE}"', visible, timeout=40)
        return self.window

    def focus(self):
        left, top, width, height = WINDOW
        xdotool("mousemove", str(left + width // 2), str(top + height // 2))
        xdotool("windowfocus", "--sync", self.window)

    def key(self, keys):
        self.focus()
        xdotool("key", "--clearmodifiers", keys)

    def exit_code(self, timeout=15):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program was still running {timeout} s after it was asked to end")

    def running_for(self, seconds):
        """True if the program is still running after `seconds` (polled, ends early on exit)."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                return False
            time.sleep(0.1)
        return self.process.poll() is None

    def window_tool(self, action):
        return run(["wine", self.options.window_tool, action, TITLE], timeout=30)

    def screenshot(self):
        self.shots += 1
        return Frame(os.path.join(self.stage, f"shot{self.shots:02d}.png"))

    def texture_lines(self):
        with open(self.stderr_path, "r", errors="replace") as err:
            return [line.rstrip("\r\n") for line in err if "texture.tvt" in line]

    def stop(self):
        """Ends the program if a failed check left it running: a close request, then a kill."""
        if self.process.poll() is not None:
            return
        self.window_tool("close")
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(timeout=5)


def point_at(x, y):
    """Moves the pointer to (x, y) of the window's client area."""
    left, top, _, _ = WINDOW
    xdotool("mousemove", str(left + x), str(top + y))


def settled_picture(program, pointer, colour, timeout=20):
    """Polls screenshots until the picture holds still; returns its last analysis."""
    previous = [None]

    def still():
        frame = program.screenshot()
        drawn = frame.drawn()
        if drawn is None or frame.count(colour) < 200:
            previous[0] = None
            return None
        was = previous[0]
        previous[0] = drawn
        if was is None:
            return None
        moved = max(abs(a - b) for a, b in zip(drawn["centre"], was["centre"]))
        return (frame, drawn) if moved <= 2.0 else None

    return poll(f"a still picture near the pointer at {pointer}", still, timeout, interval=0.2)


def check_near_pointer(drawn, pointer):
    left, top, right, bottom = drawn["box"]
    x, y = pointer
    # The picture hangs from the bodies' midpoint, a few pixels from the pointer, and is
    # 128 x 64: every drawn pixel lies within its diagonal of the pointer.
    reach = 150
    if left < x - reach or right > x + reach or top < y - reach or bottom > y + reach:
        raise Failure(f"picture box {drawn['box']} is not near the pointer {pointer}")
    distance = max(abs(drawn["centre"][0] - x), abs(drawn["centre"][1] - y))
    if distance > 100:
        raise Failure(f"picture centre {drawn['centre']} is {distance:.0f} px from the pointer {pointer}")


def check_white_background(frame):
    white = frame.count(WHITE, tolerance=0)
    if white < 0.8 * frame.width * frame.height:
        raise Failure(f"only {white} of {frame.width * frame.height} pixels are white background "
                      f"({frame.path})")


def escape_ends_with_1(program):
    program.key("Escape")
    code = program.exit_code()
    if code != 1:
        raise Failure(f"exit code {code} after Escape, expected 1")


def case_window(program):
    window = program.wait_for_window()
    geometry = run(["xwininfo", "-id", window]).stdout
    values = {}
    for line in geometry.splitlines():
        name, _, value = line.strip().partition(":")
        values[name] = value.strip()
    seen = tuple(int(values.get(name, "-1")) for name in
                 ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
    if seen != WINDOW or values.get("Border width") != "0":
        raise Failure(f"X window at {seen}, border {values.get('Border width')}, expected {WINDOW}, 0")

    probe = program.window_tool("probe")
    if probe.returncode != 0:
        raise Failure(f"window_tool probe failed: {probe.stderr.strip()}")
    fields = dict(line.split(": ", 1) for line in probe.stdout.splitlines() if ": " in line)
    style = int(fields["style"], 16)
    if not style & WS_POPUP or style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME):
        raise Failure(f"style 0x{style:08x} is not a borderless pop-up")
    for name in ("window", "client"):
        rectangle = tuple(int(v) for v in fields[name].split())
        if rectangle != WINDOW:
            raise Failure(f"{name} rectangle {rectangle}, expected {WINDOW}")
    escape_ends_with_1(program)


def case_picture_follows_pointer(program):
    program.wait_for_window()
    first = (200, 90)
    point_at(*first)
    frame, drawn = settled_picture(program, first, ARROW_ORANGE)
    check_near_pointer(drawn, first)
    check_white_background(frame)

    second = (430, 140)
    point_at(*second)
    offset = (drawn["centre"][0] - first[0], drawn["centre"][1] - first[1])
    expected = (second[0] + offset[0], second[1] + offset[1])

    def followed():
        moved = program.screenshot()
        now = moved.drawn()
        if now is None or moved.count(ARROW_ORANGE) < 200:
            return None
        error = max(abs(a - b) for a, b in zip(now["centre"], expected))
        return (moved, now) if error <= 12 else None

    frame, drawn = poll(f"the picture to follow the pointer to {second}", followed, timeout=20,
                        interval=0.2)
    check_near_pointer(drawn, second)
    check_white_background(frame)
    if program.texture_lines():
        raise Failure(f"unexpected texture messages: {program.texture_lines()}")
    escape_ends_with_1(program)


def case_escape(program):
    program.wait_for_window()
    escape_ends_with_1(program)


def case_wm_close(program):
    program.wait_for_window()
    posted = program.window_tool("close")
    if posted.returncode != 0:
        raise Failure(f"window_tool close failed: {posted.stderr.strip()}")
    code = program.exit_code()
    if code != 1:
        raise Failure(f"exit code {code} after WM_CLOSE, expected 1")


def case_alt_f4(program):
    program.wait_for_window()
    program.key("alt+F4")
    if not program.running_for(2.0):
        raise Failure(f"Alt+F4 ended the program (exit code {program.process.returncode})")
    if not xdotool("search", "--onlyvisible", "--name", f"^{TITLE}$").stdout.split():
        raise Failure("the window is gone after Alt+F4")
    escape_ends_with_1(program)


def case_without_texture(program):
    program.wait_for_window()
    pointer = (300, 100)
    point_at(*pointer)
    frame, drawn = settled_picture(program, pointer, FALLBACK_LIGHT)
    check_near_pointer(drawn, pointer)
    check_white_background(frame)
    if frame.count(FALLBACK_DARK, tolerance=0) < 200:
        raise Failure(f"no dark squares of the fallback picture in {frame.path}")
    if frame.count(ARROW_ORANGE) > 0:
        raise Failure(f"the demo picture is drawn although texture.tvt is absent ({frame.path})")
    lines = program.texture_lines()
    if lines != ["texture.tvt: cannot open the file"]:
        raise Failure(f"expected the one line about texture.tvt on stderr, got {lines}")
    escape_ends_with_1(program)


CASES = {
    "window": (case_window, True),
    "picture_follows_pointer": (case_picture_follows_pointer, True),
    "escape": (case_escape, True),
    "wm_close": (case_wm_close, True),
    "alt_f4": (case_alt_f4, True),
    "without_texture": (case_without_texture, False),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--bin", required=True, help="folder with TvCoreTemplate.exe and its DLLs")
    parser.add_argument("--texture", required=True, help="the demo's texture.tvt")
    parser.add_argument("--window-tool", required=True, help="window_tool.exe")
    parser.add_argument("--stage", required=True, help="folder to run the program in (emptied)")
    options = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        print("end_to_end: no DISPLAY; run under xvfb-run -s '-screen 0 1280x720x24'", file=sys.stderr)
        return 1

    check, with_texture = CASES[options.case]
    program = None
    try:
        program = Program(options, with_texture)
        check(program)
    except Failure as failure:
        print(f"FAILED {options.case}: {failure}", file=sys.stderr)
        if program is not None:
            print(f"(staged in {program.stage}: screenshots, stdout.txt, stderr.txt)", file=sys.stderr)
        return 1
    finally:
        if program is not None:
            program.stop()
    print(f"passed {options.case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
