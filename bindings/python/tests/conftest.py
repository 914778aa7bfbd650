"""Shared by the package's tests: where the repository is, and a way to run a piece of Python
in a process of its own (the library holds one world per process, which tests only grow)."""
import os
import subprocess
import sys
from pathlib import Path

import pytest

REPOSITORY = Path(__file__).resolve().parents[3]


def host_library():
    """The library file the package uses here: the one ORVDYNAMICS_LIBRARY names, or the one
    the package found (bundled beside it when installed from a wheel, else the build tree's)."""
    from orvdynamics import library

    named = os.environ.get(library.ENVIRONMENT_VARIABLE)
    return Path(named) if named else Path(library.library()._name)


def run_python(code, env_changes=None, path=None):
    env = dict(os.environ)
    for name, value in (env_changes or {}).items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    if path is not None:
        env["PYTHONPATH"] = str(path)
    return subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, text=True,
                          timeout=60)


@pytest.fixture(name="run_python")
def run_python_fixture():
    return run_python
