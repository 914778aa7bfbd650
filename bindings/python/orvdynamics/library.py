"""Finding and loading the OrvDynamics shared library, with every signature declared.

Without declared signatures ctypes passes and returns int: a double result would be read as
an integer and a double argument refused or garbled, silently. Here every argument and result
has its C type, so a wrong type raises ctypes.ArgumentError instead.

The library is looked for, in this order:
  1. the file that the environment variable ORVDYNAMICS_LIBRARY names (nowhere else if set);
  2. beside this package (a copy of the library in the orvdynamics folder);
  3. the build tree, when the package is used from its place in the repository
     (build/host/bin, or build/win64/bin and build/win32/bin on Windows);
  4. the system's own library search path, by the library's name.
"""
import ctypes
import os
import struct
import sys
from pathlib import Path

ENVIRONMENT_VARIABLE = "ORVDYNAMICS_LIBRARY"

# name: (result type, argument types), in the header's order.
SIGNATURES = {
    "orvPhysicsInitialize": (None, []),
    "orvPhysicsFactor": (None, [ctypes.c_int32, ctypes.c_double]),
    "orvPhysicsCreate": (ctypes.c_int32, [ctypes.c_int32]),
    "orvPhysicsSet": (None, [ctypes.c_int32, ctypes.c_int32, ctypes.c_uint32, ctypes.c_double]),
    "orvPhysicsGet": (ctypes.c_double, [ctypes.c_int32, ctypes.c_int32, ctypes.c_uint32]),
    "orvPhysicsUpdate": (None, []),
    "orvPhysicsSetMotion": (None, [ctypes.c_uint32, ctypes.c_double, ctypes.c_double,
                                   ctypes.c_double, ctypes.c_double]),
    "orvPhysicsGetMotion": (ctypes.c_double, [ctypes.c_int32, ctypes.c_uint32]),
    "orvPhysicsGetFactor": (ctypes.c_double, [ctypes.c_int32]),
    "orvPhysicsSaveState": (ctypes.c_int64, [ctypes.c_void_p, ctypes.c_int64]),
    "orvPhysicsRestoreState": (ctypes.c_int32, [ctypes.c_void_p, ctypes.c_int64]),
    "orvPhysicsStateHash": (ctypes.c_uint64, []),
}


class LibraryNotFound(OSError):
    """No OrvDynamics library where it was looked for; the message names every place."""


def file_names(platform=sys.platform):
    """The library's file names on a platform, the versioned name first."""
    if platform.startswith("win") or platform == "cygwin":
        return ["OrvDynamics.dll"]
    if platform == "darwin":
        return ["libOrvDynamics.0.dylib", "libOrvDynamics.dylib"]
    return ["libOrvDynamics.so.0", "libOrvDynamics.so"]


def build_folders(package_dir, platform=sys.platform, pointer_bytes=struct.calcsize("P")):
    """Where the repository's builds put the library, seen from bindings/python/orvdynamics."""
    build = Path(package_dir).resolve().parents[2] / "build"
    if platform.startswith("win"):
        presets = ["win64"] if pointer_bytes == 8 else ["win32"]
    else:
        presets = ["host"]
    return [build / preset / "bin" for preset in presets]


def candidates():
    """The files to try in order, as (description, path or bare name)."""
    named = os.environ.get(ENVIRONMENT_VARIABLE)
    if named:
        return [(f"{ENVIRONMENT_VARIABLE}={named}", named)]
    package_dir = Path(__file__).resolve().parent
    names = file_names()
    places = [("beside the package", package_dir)]
    places += [("in the build tree", folder) for folder in build_folders(package_dir)]
    tries = [(f"{where}: {folder / name}", str(folder / name)) for where, folder in places
             for name in names]
    tries += [(f"the system's search path: {name}", name) for name in names]
    return tries


def declare(library):
    """Gives each function of a loaded library (the six and those beside them) its C
    signature."""
    for name, (result, arguments) in SIGNATURES.items():
        function = getattr(library, name)
        function.restype = result
        function.argtypes = arguments
    return library


def load():
    """Loads the first library found (see the module's text) with its signatures declared."""
    tried = []
    for description, path in candidates():
        is_file = os.path.sep in path or (os.path.altsep and os.path.altsep in path)
        if is_file and not os.path.isfile(path):
            tried.append(f"  {description} (no such file)")
            continue
        try:
            # cdecl on every platform: CDLL, not WinDLL.
            return declare(ctypes.CDLL(path))
        except OSError as error:
            tried.append(f"  {description} ({error})")
        except AttributeError as error:
            tried.append(f"  {description} (not OrvDynamics: {error})")
    raise LibraryNotFound(
        "the OrvDynamics library was not found; looked for it at:\n" + "\n".join(tried)
        + f"\nSet {ENVIRONMENT_VARIABLE} to the library's path, or copy the library beside the"
        " orvdynamics package.")


_loaded = None


def library():
    """The loaded library, loaded on first use."""
    global _loaded
    if _loaded is None:
        _loaded = load()
    return _loaded
