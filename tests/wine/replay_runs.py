#!/usr/bin/env python3
"""Recorded runs of catch and pile played back the same on every build: the same last state
on the 32-bit and 64-bit Windows builds under Wine and on the host's simulated platform.

    replay_runs.py play --folder DIR --file REPLAY...
        plays each committed REPLAY with the program of DIR (a Windows build's folder, run under
        Wine, or a host NAME_simulated executable) and expects the line its END chunk gives
    replay_runs.py cross --win32 DIR --win64 DIR --host EXE --stage DIR [--keep FILE] [--with=ARGS]
        drives the 32-bit build under Wine with pointer moves and clicks while it records, then
        plays that file on the three builds; --keep copies it (how the committed ones are made)
    replay_runs.py refusal --folder DIR --window-tool EXE --stage DIR
        a damaged replay refused in a message box before any window, exit code 2

Needs DISPLAY (a 1280 x 720 screen) and the variables of scripts/wine-env for Wine. The file
format is read here on its own (docs/replays.md), so that the expected line does not come
from the programs under test.
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import time
import zlib

from wine_run import Failure, WineProgram, poll, read_program_file, run_check, xdotool


def chunks(path):
    """The (type, payload) of every chunk of the replay at `path`, each CRC-32 checked."""
    with open(path, "rb") as replay:
        data = replay.read()
    if data[:8] != b"TVREPLAY" or struct.unpack_from("<I", data, 8)[0] != 1:
        raise Failure(f"{path} is not a replay of format 1")
    at = 12
    while at < len(data):
        (length,) = struct.unpack_from("<I", data, at + 4)
        (stored,) = struct.unpack_from("<I", data, at + 8 + length)
        if zlib.crc32(data[at:at + 8 + length]) != stored:
            raise Failure(f"{path}: the chunk at byte {at} has a bad checksum")
        yield data[at:at + 4], data[at + 8:at + 8 + length]
        at += 12 + length


def left_clicks(path):
    """Frames that saw a left button press: bit 0 of byte 98 of each 126-byte FRMS frame."""
    return sum(payload[8 + start + 98] & 1 for kind, payload in chunks(path) if kind == b"FRMS"
               for start in range(0, len(payload) - 8, 126))


def end_line(path):
    """The line a complete playback of the replay at `path` prints, from its END chunk."""
    for kind, payload in chunks(path):
        if kind == b"END ":
            frames, state = struct.unpack_from("<IQ", payload)
            return f"replay: {frames} frames, state {state:016x}"
    raise Failure(f"{path} has no END chunk")


def files_of(folder):
    executable, _, _ = read_program_file(folder)
    pictures = [name for name in os.listdir(folder) if name.endswith(".tvt")]
    return executable, [os.path.join(folder, name) for name in (executable, "OrvDynamics.dll", "TarvoCore.dll",
                                                                *pictures)]


def play(program, replay, stage):
    """Plays `replay` with `program` (a Windows build's folder, or a host executable) in
    `stage`; returns its standard output's lines. A playback runs unlimited and ends by itself."""
    shutil.rmtree(stage, ignore_errors=True)
    os.makedirs(stage)
    shutil.copy(replay, os.path.join(stage, "run.tvr"))
    if os.path.isdir(program):
        executable, files = files_of(program)
        for source in files:
            shutil.copy(source, stage)
        command = ["wine", executable, "--replay", "run.tvr"]
    else:
        command = [os.path.abspath(program), "--replay", "run.tvr"]
    try:
        done = subprocess.run(command, cwd=stage, capture_output=True, text=True, timeout=120,
                              stdin=subprocess.DEVNULL)
    except subprocess.TimeoutExpired:
        raise Failure(f"{' '.join(command)} still running after 120 s")
    if done.returncode != 1:
        raise Failure(f"{' '.join(command)} ended with {done.returncode}, not 1: {done.stderr.strip()[-600:]}")
    return [line.rstrip("\r") for line in done.stdout.splitlines()]


def expect_line(program, replay, stage, expected):
    lines = play(program, replay, stage)
    if lines != [expected]:
        raise Failure(f"{program} playing {replay} printed {lines}, expected [{expected!r}]")


def record_on_win32(folder, stage, arguments):
    """Runs the 32-bit build with --record while the pointer sweeps and clicks; the file."""
    executable, files = files_of(folder)
    _, title, window = read_program_file(folder)
    program = WineProgram(stage, files, executable, title, window, arguments=("--record", "run.tvr", *arguments))
    program.wait_for_window()
    _, _, width, height = window
    for step in range(12):
        program.point_at(40 + step * (width - 80) // 11, height * 3 // 4)
        if step % 4 == 1:
            xdotool("click", "1")
        time.sleep(0.15)
    program.escape_ends_with_1()
    return os.path.join(stage, "run.tvr")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("mode", choices=("play", "cross", "refusal"))
    parser.add_argument("--folder")
    parser.add_argument("--file", nargs="*", default=[])
    parser.add_argument("--win32")
    parser.add_argument("--win64")
    parser.add_argument("--host")
    parser.add_argument("--window-tool")
    parser.add_argument("--stage", default=None)
    parser.add_argument("--keep")
    parser.add_argument("--with", dest="arguments", default="",
                        help="the program's own options, recorded with it: --with='--bodies 400'")
    options = parser.parse_args()
    stage = options.stage or os.path.join(os.getcwd(), "replay_runs")

    if options.mode == "play" and not os.path.isdir(options.folder):
        for replay in options.file:  # a host executable: no display needed
            expect_line(options.folder, replay, stage, end_line(replay))
        print(f"passed: {len(options.file)} replays on {options.folder}")
        return 0

    def check(started):
        if options.mode == "play":
            for replay in options.file:
                expect_line(options.folder, replay, stage, end_line(replay))
        elif options.mode == "cross":
            recorded = record_on_win32(options.win32, os.path.join(stage, "record"), options.arguments.split())
            expected = end_line(recorded)
            if left_clicks(recorded) < 2:
                raise Failure(f"the recording holds {left_clicks(recorded)} left clicks, not the 3 made")
            for name, program in (("win32", options.win32), ("win64", options.win64), ("host", options.host)):
                expect_line(program, recorded, os.path.join(stage, name), expected)
            if options.keep:
                shutil.copy(recorded, options.keep)
            print(f"the same on win32, win64 and host: {expected}")
        else:
            from start_up_failure import box_shown_alone, close_box
            executable, files = files_of(options.folder)
            _, title, window = read_program_file(options.folder)
            damaged = os.path.join(stage, "damaged.tvr")
            os.makedirs(stage, exist_ok=True)
            with open(damaged, "wb") as out:
                out.write(b"TVREPLAY\x02\x00\x00\x00")
            program = WineProgram(os.path.join(stage, "run"), [*files, damaged], executable, title, window,
                                  arguments=("--replay", "damaged.tvr"), window_tool=options.window_tool)
            started(program)
            box = box_shown_alone(program, f"{title}: cannot play damaged.tvr: it is in replay format 2")
            close_box(program, box, 2)
    return run_check(f"replay_runs {options.mode}", stage, check)


if __name__ == "__main__":
    sys.exit(main())
