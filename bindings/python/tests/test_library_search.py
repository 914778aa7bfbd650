"""Where the package looks for the library, in its order, and the error that names every place
when there is none. Each case lays out a copy of the package in a temporary folder and imports
it in a process of its own."""
import shutil
import sys
from pathlib import Path

import pytest

import orvdynamics
from conftest import host_library
from orvdynamics import library as search

PACKAGE = Path(orvdynamics.__file__).resolve().parent
USE = ("import orvdynamics; print(orvdynamics.orvPhysicsCreate(orvdynamics.ORV_BODY));"
       " print(orvdynamics.library.library()._name)")


@pytest.fixture(name="host_library")
def host_library_fixture():
    try:
        library = host_library()
    except search.LibraryNotFound as error:
        pytest.skip(f"no library to copy ({error})")
    if not library.is_file():
        pytest.skip(f"no library to copy ({library})")
    return library


def lay_out(root, library, places):
    """The package under root/bindings/python, and a copy of the library in each of places
    ("beside the package", "in the build tree"); returns where each copy is."""
    package = root / "bindings" / "python" / "orvdynamics"
    # Without a copy that a wheel may have put beside the installed package.
    shutil.copytree(PACKAGE, package, ignore=shutil.ignore_patterns(
        "__pycache__", "*.so*", "*.dll", "*.dylib"))
    name = search.file_names()[0]
    folders = {"beside the package": package, "in the build tree": root / "build" / "host" / "bin"}
    copies = {}
    for place in places:
        folders[place].mkdir(parents=True, exist_ok=True)
        copies[place] = folders[place] / name
        shutil.copy(library, copies[place])
    return package.parent, copies


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="lays out the Linux names")
@pytest.mark.parametrize("places, loaded", [
    (["beside the package"], "beside the package"),
    (["in the build tree"], "in the build tree"),
    (["beside the package", "in the build tree"], "beside the package"),
])
def test_the_first_place_that_has_the_library_wins(tmp_path, host_library, places, loaded,
                                                    run_python):
    path, copies = lay_out(tmp_path, host_library, places)
    result = run_python(USE, {search.ENVIRONMENT_VARIABLE: None}, path)
    assert result.returncode == 0, result.stderr
    first_index, name = result.stdout.split()
    assert first_index == "0"
    assert Path(name).resolve() == copies[loaded].resolve()


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="lays out the Linux names")
def test_the_variable_comes_before_every_other_place(tmp_path, host_library, run_python):
    path, _ = lay_out(tmp_path, host_library, ["beside the package", "in the build tree"])
    result = run_python(USE, {search.ENVIRONMENT_VARIABLE: str(host_library)}, path)
    assert result.returncode == 0, result.stderr
    assert Path(result.stdout.split()[1]) == host_library


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="lays out the Linux names")
def test_no_library_names_every_place_it_looked(tmp_path, host_library, run_python):
    path, _ = lay_out(tmp_path, host_library, [])
    result = run_python(USE, {search.ENVIRONMENT_VARIABLE: None}, path)
    assert result.returncode != 0
    assert "LibraryNotFound" in result.stderr
    package = path / "orvdynamics"
    for place in (package / "libOrvDynamics.so.0",
                  tmp_path / "build" / "host" / "bin" / "libOrvDynamics.so.0"):
        assert str(place.resolve()) in result.stderr
    assert "search path: libOrvDynamics.so.0" in result.stderr
    assert search.ENVIRONMENT_VARIABLE in result.stderr


@pytest.mark.skipif(not sys.platform.startswith("linux"), reason="lays out the Linux names")
def test_help_and_import_star_work_without_a_library(tmp_path, host_library, run_python):
    # The library is loaded at the first call that needs it, not at import.
    path, _ = lay_out(tmp_path, host_library, [])
    code = ("import pydoc, orvdynamics\n"
            "text = pydoc.render_doc(orvdynamics, renderer=pydoc.plaintext)\n"
            "print('orvPhysicsGet(kind, property, index)' in text, 'class World' in text)\n"
            "from orvdynamics import *\n"
            "print(ORV_BODY, callable(orvPhysicsCreate), World.__name__)\n"
            "try:\n"
            "    World()\n"
            "except LibraryNotFound:\n"
            "    print('not found')\n")
    result = run_python(code, {search.ENVIRONMENT_VARIABLE: None}, path)
    assert result.returncode == 0, result.stderr
    assert result.stdout.splitlines() == ["True True", "7 True World", "not found"]


def test_the_variable_is_the_only_place_once_set(tmp_path, run_python):
    missing = tmp_path / "nothing" / "libOrvDynamics.so.0"
    result = run_python(USE, {search.ENVIRONMENT_VARIABLE: str(missing)})
    assert result.returncode != 0
    assert f"{search.ENVIRONMENT_VARIABLE}={missing} (no such file)" in result.stderr


def test_a_library_that_is_not_orvdynamics_is_refused(tmp_path, run_python):
    # Python's own C library is a shared library without the six functions.
    import ctypes.util

    other = ctypes.util.find_library("c") or ctypes.util.find_library("msvcrt")
    result = run_python(USE, {search.ENVIRONMENT_VARIABLE: other})
    assert result.returncode != 0
    assert "not OrvDynamics" in result.stderr


@pytest.mark.parametrize("platform, names", [
    ("linux", ["libOrvDynamics.so.0", "libOrvDynamics.so"]),
    ("win32", ["OrvDynamics.dll"]),
    ("darwin", ["libOrvDynamics.0.dylib", "libOrvDynamics.dylib"]),
])
def test_file_names_per_platform(platform, names):
    assert search.file_names(platform) == names


@pytest.mark.parametrize("platform, pointer_bytes, preset", [
    ("linux", 8, "host"), ("win32", 8, "win64"), ("win32", 4, "win32")])
def test_the_build_tree_of_the_interpreters_platform(tmp_path, platform, pointer_bytes, preset):
    package = tmp_path / "bindings" / "python" / "orvdynamics"
    assert search.build_folders(package, platform, pointer_bytes) == [
        tmp_path.resolve() / "build" / preset / "bin"]
