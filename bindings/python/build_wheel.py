#!/usr/bin/env python3
"""Writes a wheel of the orvdynamics package that carries the library, with the standard
library alone (no package index, no build tool), and prints the wheel's path.

  python3 bindings/python/build_wheel.py --library build/host/bin/libOrvDynamics.so.0 --out dist
  python3 bindings/python/build_wheel.py --library build/win64/bin/OrvDynamics.dll --out dist

The platform tag (linux_x86_64, win32, win_amd64) is read from the library's header; --platform
names it explicitly and must agree. Without --library the wheel is the pure-Python one, which
looks for the library at run time. The same inputs give the same bytes."""
import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import build_backend  # noqa: E402 (beside this file)


def main(arguments=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--library", help="the OrvDynamics shared library to carry")
    parser.add_argument("--platform", choices=sorted(build_backend.PLATFORMS),
                        help="the platform tag (default: read from the library)")
    parser.add_argument("--out", required=True, help="the folder to write the wheel into")
    options = parser.parse_args(arguments)
    if options.platform and not options.library:
        parser.error("--platform needs --library")
    out = Path(options.out)
    out.mkdir(parents=True, exist_ok=True)
    try:
        if options.library:
            name = build_backend.build_platform_wheel(out, options.library, options.platform)
        else:
            name = build_backend.build_wheel(out)
    except (OSError, ValueError) as error:
        print(f"build_wheel.py: {error}", file=sys.stderr)
        return 1
    print(out / name)
    return 0


if __name__ == "__main__":
    sys.exit(main())
