"""A build backend for the orvdynamics package that needs no other package: it writes the
wheels (and the source archive) with the standard library alone.

  - build_wheel: the pure-Python wheel (py3-none-any), which looks for the library where
    orvdynamics/library.py says; or, given config_settings {"library": PATH} (pip's
    `-C library=PATH`, or build_wheel.py beside this file), a platform wheel that carries the
    library inside the package: py3-none-linux_x86_64, py3-none-win32, py3-none-win_amd64. ctypes
    needs no Python ABI, so py3-none is the right pair of tags for any CPython 3.
  - build_editable: a wheel that imports the package from this folder (pip install -e).
  - build_sdist: the source archive.

Every archive is reproducible: the same inputs give the same bytes (fixed times, modes and
order). The version is the header's, as orvdynamics/constants.py states it (ORV_VERSION_MAJOR,
_MINOR, _PATCH); the other metadata comes from pyproject.toml's [project] table.
"""
import base64
import gzip
import hashlib
import io
import re
import struct
import tarfile
import zipfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
PACKAGE = "orvdynamics"
FIXED_TIME = (1980, 1, 1, 0, 0, 0)  # the earliest time a zip entry can hold

# Platform tag: the file the library is bundled as (the name orvdynamics/library.py looks for
# first beside the package), and the machine its header must name.
PLATFORMS = {
    "linux_x86_64": ("libOrvDynamics.so.0", ("ELF", 62)),
    "linux_aarch64": ("libOrvDynamics.so.0", ("ELF", 183)),
    "win32": ("OrvDynamics.dll", ("PE", 0x14C)),
    "win_amd64": ("OrvDynamics.dll", ("PE", 0x8664)),
}


def _project():
    import tomllib

    with open(HERE / "pyproject.toml", "rb") as file:
        return tomllib.load(file)["project"]


def _version():
    text = (HERE / PACKAGE / "constants.py").read_text()
    parts = []
    for part in ("MAJOR", "MINOR", "PATCH"):
        match = re.search(rf"^ORV_VERSION_{part} = (\d+)$", text, re.M)
        if not match:
            raise RuntimeError(f"{PACKAGE}/constants.py states no ORV_VERSION_{part}")
        parts.append(match.group(1))
    return ".".join(parts)


def _metadata():
    project = _project()
    lines = [
        "Metadata-Version: 2.1",
        f"Name: {project['name']}",
        f"Version: {_version()}",
        f"Summary: {project['description']}",
        f"Requires-Python: {project['requires-python']}",
        f"License: {project['license']['text']}",
        "Description-Content-Type: text/markdown",
    ]
    return "\n".join(lines) + "\n\n" + (HERE / project["readme"]).read_text()


def _wheel_file(tag):
    purelib = "true" if tag.endswith("-any") else "false"
    return (f"Wheel-Version: 1.0\nGenerator: build_backend\nRoot-Is-Purelib: {purelib}\n"
            f"Tag: {tag}\n").encode()


def _sources():
    return sorted(path for path in (HERE / PACKAGE).glob("*.py"))


def _dist_info():
    return f"{PACKAGE}-{_version()}.dist-info"


def _record_line(name, data):
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{name},sha256={digest},{len(data)}"


def machine_of(data):
    """("ELF", e_machine) or ("PE", Machine) from a shared library's header, or None."""
    if data[:4] == b"\x7fELF" and len(data) >= 20:
        order = "<" if data[5] == 1 else ">"
        return ("ELF", struct.unpack_from(order + "H", data, 18)[0])
    if data[:2] == b"MZ" and len(data) >= 0x40:
        offset = struct.unpack_from("<I", data, 0x3C)[0]
        if data[offset:offset + 4] == b"PE\0\0" and len(data) >= offset + 6:
            return ("PE", struct.unpack_from("<H", data, offset + 4)[0])
    return None


def platform_of(data):
    """The platform tag of a library's bytes; ValueError when it is none of PLATFORMS'."""
    machine = machine_of(data)
    tags = sorted({tag for tag, (_, wanted) in PLATFORMS.items() if wanted == machine})
    if not tags:
        raise ValueError(f"not a shared library of a known platform (header {machine})")
    return tags[0]


def _library_file(library, platform):
    """(name in the wheel, bytes) of the library, checked: it must be OrvDynamics (the names of
    every export the package declares are in it) and built for the platform the tag names."""
    from orvdynamics.library import SIGNATURES  # beside this file; imports no library

    data = Path(library).read_bytes()  # through a symbolic link to the real file
    found = platform_of(data)
    platform = platform or found
    if platform not in PLATFORMS:
        raise ValueError(f"platform must be one of {', '.join(PLATFORMS)}, not {platform!r}")
    if found != platform:
        raise ValueError(f"{library} is a {found} library, not a {platform} one")
    missing = [name for name in SIGNATURES if name.encode() not in data]
    if missing:
        raise ValueError(f"{library} is not OrvDynamics: it lacks {', '.join(missing)}")
    return f"{PACKAGE}/{PLATFORMS[platform][0]}", data, platform


def _write_wheel(wheel_directory, tag, files):
    """Writes PACKAGE-VERSION-TAG.whl from (name, bytes, executable) and returns its name."""
    dist_info = _dist_info()
    files = sorted(files) + [
        (f"{dist_info}/METADATA", _metadata().encode(), False),
        (f"{dist_info}/WHEEL", _wheel_file(tag), False),
    ]
    record = [_record_line(name, data) for name, data, _ in files] + [f"{dist_info}/RECORD,,"]
    files.append((f"{dist_info}/RECORD", ("\n".join(record) + "\n").encode(), False))
    wheel_name = f"{PACKAGE}-{_version()}-{tag}.whl"
    with zipfile.ZipFile(Path(wheel_directory) / wheel_name, "w") as wheel:
        for name, data, executable in files:
            entry = zipfile.ZipInfo(name, FIXED_TIME)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.external_attr = (0o100755 if executable else 0o100644) << 16
            wheel.writestr(entry, data)
    return wheel_name


def _package_files():
    return [(f"{PACKAGE}/{path.name}", path.read_bytes(), False) for path in _sources()]


def build_platform_wheel(wheel_directory, library, platform=None):
    """A wheel that carries the library file beside the package; platform is inferred from the
    file when not given, and must agree with it when given. Returns the wheel's file name."""
    name, data, platform = _library_file(library, platform)
    return _write_wheel(wheel_directory, f"py3-none-{platform}",
                        _package_files() + [(name, data, True)])


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    settings = config_settings or {}
    if settings.get("library"):
        return build_platform_wheel(wheel_directory, settings["library"], settings.get("platform"))
    return _write_wheel(wheel_directory, "py3-none-any", _package_files())


# An editable install puts this finder on the meta path, which imports the package from its
# folder here and nothing else (a path entry for the folder would also expose build_backend,
# build_wheel and tests as top-level names).
_EDITABLE_FINDER = '''"""Imports orvdynamics from its source folder (an editable install)."""
import importlib.abc
import importlib.util
import sys

SOURCE = {source!r}


class Finder(importlib.abc.MetaPathFinder):
    def find_spec(self, name, path=None, target=None):
        if name != "orvdynamics":
            return None
        return importlib.util.spec_from_file_location(
            name, SOURCE + "/__init__.py", submodule_search_locations=[SOURCE])


def install():
    if not any(isinstance(finder, Finder) for finder in sys.meta_path):
        sys.meta_path.append(Finder())
'''


def build_editable(wheel_directory, config_settings=None, metadata_directory=None):
    finder = _EDITABLE_FINDER.format(source=str(HERE / PACKAGE)).encode()
    files = [(f"_{PACKAGE}_editable.py", finder, False),
             (f"_{PACKAGE}_editable.pth", f"import _{PACKAGE}_editable; _{PACKAGE}_editable"
              ".install()\n".encode(), False)]
    return _write_wheel(wheel_directory, "py3-none-any", files)


def _prepare_metadata(metadata_directory, tag):
    folder = Path(metadata_directory) / _dist_info()
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "METADATA").write_bytes(_metadata().encode())
    (folder / "WHEEL").write_bytes(_wheel_file(tag))
    return folder.name


def prepare_metadata_for_build_wheel(metadata_directory, config_settings=None):
    settings = config_settings or {}
    tag = "py3-none-any"
    if settings.get("library"):
        tag = f"py3-none-{_library_file(settings['library'], settings.get('platform'))[2]}"
    return _prepare_metadata(metadata_directory, tag)


def prepare_metadata_for_build_editable(metadata_directory, config_settings=None):
    return _prepare_metadata(metadata_directory, "py3-none-any")


def get_requires_for_build_wheel(config_settings=None):
    return []


def get_requires_for_build_editable(config_settings=None):
    return []


def get_requires_for_build_sdist(config_settings=None):
    return []


def build_sdist(sdist_directory, config_settings=None):
    base = f"{PACKAGE}-{_version()}"
    archive_name = f"{base}.tar.gz"
    members = [HERE / "pyproject.toml", HERE / "build_backend.py", HERE / "build_wheel.py",
               HERE / "README.md", *_sources()]
    entries = [(f"{base}/{path.relative_to(HERE)}", path.read_bytes()) for path in members]
    entries.append((f"{base}/PKG-INFO", _metadata().encode()))
    buffer = io.BytesIO()
    with tarfile.open(fileobj=buffer, mode="w", format=tarfile.PAX_FORMAT) as archive:
        for name, data in sorted(entries):
            info = tarfile.TarInfo(name)
            info.size, info.mode, info.mtime = len(data), 0o644, 0
            archive.addfile(info, io.BytesIO(data))
    with open(Path(sdist_directory) / archive_name, "wb") as file:
        file.write(gzip.compress(buffer.getvalue(), mtime=0))
    return archive_name
