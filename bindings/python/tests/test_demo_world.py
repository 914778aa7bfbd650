"""The demo's two linked bodies, run through the package in a fresh process, give the same
numbers as the C tests: the golden trace recorded in tests/physics/support/golden_trace.cpp
(the same scene, path and hash of every position read)."""
import json
import re

from conftest import REPOSITORY

GOLDEN = REPOSITORY / "tests" / "physics" / "support" / "golden_trace.cpp"

# The scene of golden_trace.cpp through World, Body and Link: the dragged body follows a
# triangle wave across and a slope downward; each step's four positions go into FNV-1a. The C
# scene places its bodies without a previous position, so that their first step takes the
# whole offset from the origin; here a velocity equal to the position says the same.
TRACE = r"""
import json, struct
from orvdynamics import World, ORV_LINK_BALANCED

def path_x(k):
    phase = k % 80
    return 50.0 + 3.0 * (phase if phase < 40 else 80 - phase)

def path_y(k):
    return 20.0 + 2.0 * (k % 50)

world = World()
world.set_damping(0.9)
world.set_gravity(9.81)
cursor = world.create_body(x=50.0, y=20.0, radius=10.0, weight=50.0, velocity=(50.0, 20.0))
hanging = world.create_body(x=50.0, y=40.0, radius=10.0, weight=200.0, velocity=(50.0, 40.0))
world.create_link(cursor, hanging, length=25.0, mode=ORV_LINK_BALANCED)
digest = 14695981039346656037
for k in range(STEPS):
    world.step()
    positions = (cursor.x, cursor.y, hanging.x, hanging.y)
    for byte in struct.pack("<4d", *positions):
        digest = ((digest ^ byte) * 1099511628211) % 2**64
    cursor.x, cursor.y = path_x(k), path_y(k)
print(json.dumps([cursor.index, hanging.index, digest, *(v.hex() for v in positions)]))
"""


def recorded_trace():
    values = re.search(r"goldenTraceOnHost\s*\{([^}]*)\}", GOLDEN.read_text()).group(1)
    digest, *positions = (value.strip() for value in values.split(","))
    return int(digest.rstrip("ulUL"), 16), [float.fromhex(v) for v in positions]


def recorded_steps():
    return int(re.search(r"traceSteps\s*=\s*(\d+)", GOLDEN.read_text()).group(1))


def test_the_demo_world_matches_the_c_golden_trace(run_python):
    result = run_python(TRACE.replace("STEPS", str(recorded_steps())))
    assert result.returncode == 0, result.stderr
    cursor, hanging, digest, *positions = json.loads(result.stdout)
    assert (cursor, hanging) == (0, 1)
    expected_digest, expected_positions = recorded_trace()
    assert [float.fromhex(v) for v in positions] == expected_positions
    assert digest == expected_digest
