"""The wheels that build_wheel.py writes: for each platform the right name, tags and contents
(the package's sources, the library under the name the package looks for first, and a RECORD
whose hashes hold), the same bytes from the same inputs, and libraries of the wrong platform or
not OrvDynamics refused. The Linux wheel is installed into a fresh virtual environment outside
the repository and used there with no variable and no build tree; the editable install is
checked the same way."""
import base64
import hashlib
import os
import struct
import subprocess
import sys
import zipfile
from pathlib import Path

import pytest

from conftest import REPOSITORY, host_library

SOURCE = REPOSITORY / "bindings" / "python"
sys.path.insert(0, str(SOURCE))
import build_backend  # noqa: E402

VERSION = build_backend._version()
WINDOWS_BUILDS = {"win32": "win32", "win_amd64": "win64"}


def windows_dll(platform):
    dll = REPOSITORY / "build" / WINDOWS_BUILDS[platform] / "bin" / "OrvDynamics.dll"
    if not dll.is_file():
        pytest.skip(f"no {WINDOWS_BUILDS[platform]} build of the library ({dll})")
    return dll


def library_for(platform):
    return host_library() if platform == "linux_x86_64" else windows_dll(platform)


def build(tmp_path, *arguments):
    result = subprocess.run([sys.executable, str(SOURCE / "build_wheel.py"), *arguments,
                             "--out", str(tmp_path)], capture_output=True, text=True, timeout=60)
    return result


def sha256(data):
    return "sha256=" + base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()


@pytest.mark.parametrize("platform, bundled", [
    ("linux_x86_64", "libOrvDynamics.so.0"), ("win32", "OrvDynamics.dll"),
    ("win_amd64", "OrvDynamics.dll")])
def test_a_platform_wheel_carries_the_library_with_its_tags(tmp_path, platform, bundled):
    library = library_for(platform)
    result = build(tmp_path, "--library", str(library))
    assert result.returncode == 0, result.stderr
    wheel = Path(result.stdout.strip())
    assert wheel == tmp_path / f"orvdynamics-{VERSION}-py3-none-{platform}.whl"
    dist_info = f"orvdynamics-{VERSION}.dist-info"
    with zipfile.ZipFile(wheel) as archive:
        names = archive.namelist()
        sources = sorted(f"orvdynamics/{path.name}"
                         for path in (SOURCE / "orvdynamics").glob("*.py"))
        assert sorted(names) == sorted([*sources, f"orvdynamics/{bundled}", f"{dist_info}/METADATA",
                                        f"{dist_info}/WHEEL", f"{dist_info}/RECORD"])
        assert archive.read(f"orvdynamics/{bundled}") == library.read_bytes()
        for name in sources:
            assert archive.read(name) == (SOURCE / name).read_bytes()
        wheel_file = archive.read(f"{dist_info}/WHEEL").decode().splitlines()
        assert f"Tag: py3-none-{platform}" in wheel_file and "Root-Is-Purelib: false" in wheel_file
        assert f"Version: {VERSION}" in archive.read(f"{dist_info}/METADATA").decode()
        record = [line.split(",") for line in archive.read(f"{dist_info}/RECORD").decode().split()]
        assert sorted(row[0] for row in record) == sorted(names)
        for name, digest, size in record:
            if name != f"{dist_info}/RECORD":
                data = archive.read(name)
                assert (digest, size) == (sha256(data), str(len(data))), name
        assert {entry.date_time for entry in archive.infolist()} == {(1980, 1, 1, 0, 0, 0)}
        library_entry = archive.getinfo(f"orvdynamics/{bundled}")
        assert library_entry.external_attr >> 16 == 0o100755
    again = build(tmp_path / "again", "--library", str(library), "--platform", platform)
    assert again.returncode == 0, again.stderr
    assert Path(again.stdout.strip()).read_bytes() == wheel.read_bytes()


@pytest.mark.parametrize("platform, other", [("win32", "win_amd64"), ("win_amd64", "win32")])
def test_pip_takes_a_windows_wheel_for_its_platform_only(tmp_path, platform, other):
    # pip's own reading of the tags, as on Windows: installed into a folder for the platform.
    wheel = build(tmp_path, "--library", str(windows_dll(platform))).stdout.strip()

    def install(target_platform):
        return subprocess.run([
            sys.executable, "-m", "pip", "install", "--no-index", "--disable-pip-version-check",
            "-q", "--target", str(tmp_path / target_platform), "--platform", target_platform,
            "--python-version", "3.11", "--implementation", "cp", "--only-binary=:all:", wheel],
            capture_output=True, text=True, timeout=120)

    taken = install(platform)
    assert taken.returncode == 0, taken.stderr
    assert (tmp_path / platform / "orvdynamics" / "OrvDynamics.dll").is_file()
    refused = install(other)
    assert refused.returncode != 0
    assert "is not a supported wheel on this platform" in refused.stderr


def test_the_backend_given_a_library_writes_the_same_wheel(tmp_path):
    # What pip's --config-settings library=PATH reaches.
    cli = Path(build(tmp_path / "cli", "--library", str(host_library())).stdout.strip())
    (tmp_path / "backend").mkdir()
    name = build_backend.build_wheel(str(tmp_path / "backend"), {"library": str(host_library())})
    assert name == cli.name
    assert (tmp_path / "backend" / name).read_bytes() == cli.read_bytes()


def test_the_wheel_without_a_library_is_pure_python(tmp_path):
    result = build(tmp_path)
    assert result.returncode == 0, result.stderr
    wheel = Path(result.stdout.strip())
    assert wheel.name == f"orvdynamics-{VERSION}-py3-none-any.whl"
    with zipfile.ZipFile(wheel) as archive:
        assert not [name for name in archive.namelist() if not name.endswith((".py", "METADATA",
                                                                               "WHEEL", "RECORD"))]
        wheel_file = archive.read(f"orvdynamics-{VERSION}.dist-info/WHEEL").decode()
        assert "Tag: py3-none-any" in wheel_file and "Root-Is-Purelib: true" in wheel_file


def test_a_library_of_another_platform_than_named_is_refused(tmp_path):
    result = build(tmp_path, "--library", str(host_library()), "--platform", "win32")
    assert result.returncode == 1
    assert "is a linux_x86_64 library, not a win32 one" in result.stderr
    assert not list(tmp_path.glob("*.whl"))


@pytest.mark.parametrize("make, message", [
    (lambda folder: Path(sys.executable).resolve(), "is not OrvDynamics: it lacks orvPhysics"),
    (lambda folder: folder / "text.so", "not a shared library of a known platform"),
], ids=["another program", "not a library"])
def test_what_is_not_the_library_is_refused(tmp_path, make, message):
    (tmp_path / "text.so").write_text("orvPhysicsCreate orvPhysicsGet\n")
    result = build(tmp_path / "out", "--library", str(make(tmp_path)))
    assert result.returncode == 1
    assert message in result.stderr


def elf(machine):
    header = bytearray(64)
    header[:6] = b"\x7fELF\x02\x01"
    struct.pack_into("<H", header, 18, machine)
    return bytes(header)


def pe(machine):
    header = bytearray(0x100)
    header[:2] = b"MZ"
    struct.pack_into("<I", header, 0x3C, 0x80)
    header[0x80:0x84] = b"PE\0\0"
    struct.pack_into("<H", header, 0x84, machine)
    return bytes(header)


@pytest.mark.parametrize("data, platform", [
    (elf(62), "linux_x86_64"), (elf(183), "linux_aarch64"), (pe(0x14C), "win32"),
    (pe(0x8664), "win_amd64")])
def test_the_platform_is_read_from_the_header(data, platform):
    assert build_backend.platform_of(data) == platform


@pytest.mark.parametrize("data", [elf(3), pe(0xAA64), b"MZ" + bytes(100), b""],
                         ids=["32-bit x86 ELF", "ARM64 PE", "MZ without PE", "empty"])
def test_an_unknown_header_has_no_platform(data):
    with pytest.raises(ValueError):
        build_backend.platform_of(data)


def fresh_environment(folder):
    """A virtual environment of its own (without the system's packages) and the environment
    variables of a user who set none of the package's."""
    subprocess.run([sys.executable, "-m", "venv", str(folder)], check=True, timeout=120)
    env = {name: value for name, value in os.environ.items()
           if name not in ("ORVDYNAMICS_LIBRARY", "PYTHONPATH", "PYTHONHOME", "VIRTUAL_ENV")}
    return folder / "bin" / "python", env


def pip_install(python, env, *arguments):
    result = subprocess.run([str(python), "-m", "pip", "install", "--no-index",
                             "--disable-pip-version-check", "-q", *arguments],
                            env=env, capture_output=True, text=True, timeout=300)
    assert result.returncode == 0, result.stdout + result.stderr


# A raw body placed at (3, 4) takes that as its first displacement: (6, 8), then with damping
# 0.5 (7.5, 10). A body at rest at the origin, of weight 500 under strength 2, falls 1 in the
# first step's gravity; the second step takes that 1 as velocity, moves by it and falls 1 more.
USE = """
import orvdynamics as orv
world = orv.World()
world.set_damping(0.5)
world.set_gravity(2.0)
placed = orv.Body(orv.orvPhysicsCreate(orv.ORV_BODY))
placed.x, placed.y, placed.group = 3.0, 4.0, 1.0
falling = world.create_body(weight=500.0, group=2.0)
world.step()
print(placed.position, falling.position)
world.step()
print(placed.position, falling.position)
print(orv.__file__)
print(orv.library.library()._name)
"""


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="installs the Linux wheel")
def test_the_linux_wheel_works_in_a_fresh_environment_without_a_variable(tmp_path):
    wheel = build(tmp_path / "dist", "--library", str(host_library()))
    assert wheel.returncode == 0, wheel.stderr
    python, env = fresh_environment(tmp_path / "venv")
    pip_install(python, env, wheel.stdout.strip())
    result = subprocess.run([str(python), "-c", USE], cwd=tmp_path, env=env,
                            capture_output=True, text=True, timeout=60)
    assert result.returncode == 0, result.stderr
    first, second, package, library = result.stdout.splitlines()
    assert first == "(6.0, 8.0) (0.0, 1.0)"
    assert second == "(7.5, 10.0) (0.0, 3.0)"
    site = tmp_path / "venv" / "lib"
    assert Path(package).is_relative_to(site)
    assert Path(library).parent == Path(package).parent
    assert Path(library).name == "libOrvDynamics.so.0"


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="runs the Linux library")
def test_the_editable_install_imports_the_repositorys_package(tmp_path):
    python, env = fresh_environment(tmp_path / "venv")
    pip_install(python, env, "--no-build-isolation", "-e", str(SOURCE))
    env["ORVDYNAMICS_LIBRARY"] = str(host_library())
    result = subprocess.run([str(python), "-c", USE], cwd=tmp_path, env=env,
                            capture_output=True, text=True, timeout=60)
    assert result.returncode == 0, result.stderr
    lines = result.stdout.splitlines()
    assert lines[:2] == ["(6.0, 8.0) (0.0, 1.0)", "(7.5, 10.0) (0.0, 3.0)"]
    assert Path(lines[2]) == SOURCE / "orvdynamics" / "__init__.py"
    # Only the package comes from the folder, not the files beside it.
    leaked = subprocess.run([str(python), "-c", "import build_backend"], cwd=tmp_path, env=env,
                            capture_output=True, text=True, timeout=60)
    assert leaked.returncode != 0
