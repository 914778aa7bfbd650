"""One run of a built Windows program under Wine in an X display (Xvfb), for the Wine tests:
start it in a staged folder, wait for its window, drive it with xdotool, read pixels from
screenshots, and read its exit code. Every wait polls with a bound.

Needs DISPLAY (a 1280 x 720 screen), WINEPREFIX and friends from scripts/wine-env.
"""
import os
import shutil
import subprocess
import sys
import time

SCREEN = (1280, 720)           # pixels: the virtual screen the Wine tests run in
CONVERT = "/usr/bin/convert"   # ImageMagick itself, whatever else is earlier on PATH
IMPORT = "/usr/bin/import"
WHITE = (255, 255, 255)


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


def run(command, timeout=20, cwd=None):
    return subprocess.run(command, capture_output=True, text=True, timeout=timeout, cwd=cwd)


def xdotool(*arguments):
    return run(["xdotool", *arguments])


def read_program_file(folder):
    """The executable, title and centred window (left, top, width, height) that a program's
    folder in the build describes in program.txt."""
    with open(os.path.join(folder, "program.txt")) as text:
        fields = dict(line.rstrip("\n").split("=", 1) for line in text if "=" in line)
    width, height = int(fields["width"]), int(fields["height"])
    # Start-up centres the window: half the screen less half the window, truncated.
    window = (SCREEN[0] // 2 - width // 2, SCREEN[1] // 2 - height // 2, width, height)
    return fields["executable"], fields["title"], window


class Frame:
    """The window's client area from one screenshot, RGB, (0, 0) at its top left."""

    def __init__(self, path, window):
        left, top, width, height = window
        run([IMPORT, "-silent", "-window", "root", path], timeout=30)
        raw = subprocess.run([CONVERT, path, "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                              "-depth", "8", "rgb:-"], capture_output=True, timeout=30).stdout
        if len(raw) != width * height * 3:
            raise Failure(f"screenshot {path} gave {len(raw)} bytes, not {width * height * 3}")
        self.path = path
        self.window = window
        self.width = width
        self.height = height
        self.pixels = [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]

    def count(self, colour, tolerance=8):
        return sum(1 for p in self.pixels if all(abs(a - b) <= tolerance for a, b in zip(p, colour)))

    def read_text(self, box, scale=3):
        """The text that tesseract (OCR) reads in `box` (left, top, right, bottom) of the client
        area, one line, scaled up first (OCR reads small print badly)."""
        left, top, right, bottom = box
        window_left, window_top, _, _ = self.window
        band = self.path[:-4] + f"_text_{left}_{top}.png"
        run([CONVERT, self.path, "-crop", f"{right - left}x{bottom - top}+{window_left + left}+{window_top + top}",
             "+repage", "-resize", f"{scale * 100}%", band], timeout=30)
        result = run(["tesseract", band, "stdout", "--psm", "7", "-l", "eng"], timeout=60)
        if result.returncode != 0:
            raise Failure(f"tesseract failed on {band}: {result.stderr.strip()}")
        return result.stdout.strip()

    def drawn(self, background=WHITE):
        """Centroid, bounding box and number of the pixels that are not the background."""
        xs, ys = [], []
        for index, pixel in enumerate(self.pixels):
            if pixel != background:
                xs.append(index % self.width)
                ys.append(index // self.width)
        if not xs:
            return None
        return {"count": len(xs), "centre": (sum(xs) / len(xs), sum(ys) / len(ys)),
                "box": (min(xs), min(ys), max(xs), max(ys))}


class WineProgram:
    """A program started under Wine in `stage` (emptied, then filled with `files`)."""

    def __init__(self, stage, files, executable, title, window, arguments=(), window_tool=None):
        self.stage = stage
        self.title = title
        self.window_rectangle = window
        self.window_tool_exe = window_tool
        shutil.rmtree(stage, ignore_errors=True)
        os.makedirs(stage)
        for source in files:
            if not os.path.exists(source):
                raise Failure(f"{source} is missing: build the win32 preset first")
            shutil.copy(source, stage)
        self.stdout_path = os.path.join(stage, "stdout.txt")
        self.stderr_path = os.path.join(stage, "stderr.txt")
        self.shots = 0
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            self.process = subprocess.Popen(["wine", executable, *arguments], cwd=stage,
                                            stdin=subprocess.DEVNULL, stdout=out, stderr=err)
        self.window = None

    def wait_for_window(self):
        def visible():
            if self.process.poll() is not None:
                raise Failure(f"the program ended early with exit code {self.process.returncode}")
            found = xdotool("search", "--onlyvisible", "--name", f"^{self.title}$").stdout.split()
            return found[0] if found else None
        self.window = poll(f'the window "{self.title}"', visible, timeout=40)
        return self.window

    def window_visible(self):
        return bool(xdotool("search", "--onlyvisible", "--name", f"^{self.title}$").stdout.split())

    def point_at(self, x, y):
        """Moves the pointer to (x, y) of the window's client area."""
        left, top, _, _ = self.window_rectangle
        xdotool("mousemove", str(left + x), str(top + y))

    def focus(self):
        _, _, width, height = self.window_rectangle
        self.point_at(width // 2, height // 2)
        xdotool("windowfocus", "--sync", self.window)

    def key(self, keys):
        self.focus()
        xdotool("key", "--clearmodifiers", keys)

    def exit_code(self, timeout=15):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program was still running {timeout} s after it was asked to end")

    def escape_ends_with_1(self):
        self.key("Escape")
        code = self.exit_code()
        if code != 1:
            raise Failure(f"exit code {code} after Escape, expected 1")

    def running_for(self, seconds):
        """True if the program is still running after `seconds` (polled, ends early on exit)."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                return False
            time.sleep(0.1)
        return self.process.poll() is None

    def window_tool(self, action):
        return run(["wine", self.window_tool_exe, action, self.title], timeout=30)

    def screenshot(self):
        self.shots += 1
        return Frame(os.path.join(self.stage, f"shot{self.shots:02d}.png"), self.window_rectangle)

    def output_lines(self, path=None):
        with open(path or self.stdout_path, "r", errors="replace") as text:
            return [line.rstrip("\r\n") for line in text]

    def stop(self):
        """Ends the program if a failed check left it running: a close request, then a kill."""
        if self.process.poll() is not None:
            return
        if self.window_tool_exe:
            self.window_tool("close")
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait(timeout=5)


def run_check(name, stage, check):
    """Runs check(started) in the X display, where check hands every WineProgram it starts to
    started(program), so that each is ended if a failed check leaves it running. Prints
    "passed NAME" or the failure, and returns the exit code for the test: 0 or 1."""
    if not os.environ.get("DISPLAY"):
        print(f"{name}: no DISPLAY; run under xvfb-run -s '-screen 0 1280x720x24'", file=sys.stderr)
        return 1
    programs = []
    try:
        check(programs.append)
    except Failure as failure:
        print(f"FAILED {name}: {failure}", file=sys.stderr)
        print(f"(work in {stage}: screenshots, stdout.txt, stderr.txt)", file=sys.stderr)
        return 1
    finally:
        for program in programs:
            program.stop()
    print(f"passed {name}")
    return 0
