"""The Python examples of the docs run as printed and give what can be worked out by hand.

The bodies are placed at rest at x = 50, and the link and gravity act along y only, so x stays
50. Along y the balanced link leaves the bodies 25 apart in each step, and then gravity moves b,
of weight 200, by 200 * 9.81 / 1000 = 1.962 (a has no weight): b.y - a.y = 26.962. Gravity on b
drags the pair down, past where they were placed."""
import re

import pytest

from conftest import REPOSITORY

READMES = {"physics-page": (REPOSITORY / "docs" / "physics.md", "## From Python"),
           "package": (REPOSITORY / "bindings" / "python" / "README.md", "# orvdynamics")}


def readme_example(path, heading):
    text = path.read_text()
    section = text[text.index(heading):]
    return re.search(r"```python\n(.*?)```", section, re.S).group(1)


@pytest.mark.parametrize("readme", READMES.values(), ids=READMES.keys())
def test_the_readme_example_gives_the_numbers_worked_out_by_hand(run_python, readme):
    code = readme_example(*readme) + "print(repr(a.x), repr(a.y), repr(b.x), repr(b.y))\n"
    result = run_python(code)
    assert result.returncode == 0, result.stderr
    printed, last_line = result.stdout.splitlines()[-2:]
    ax, ay, bx, by = (float(value) for value in last_line.split())
    assert ax == pytest.approx(50.0, abs=1e-9)
    assert bx == pytest.approx(50.0, abs=1e-9)
    assert by - ay == pytest.approx(25 + 200 * 9.81 / 1000, rel=1e-9)
    assert by > ay > 20.0
    # What the page says the example prints: about 50 and 26.962.
    shown = [float(value) for value in printed.split()]
    assert [round(shown[0]), round(shown[1], 3)] == [50, 26.962]


@pytest.mark.parametrize("readme", [READMES["package"][0], READMES["physics-page"][0]], ids=["package", "physics-page"])
def test_the_saving_example_gives_the_numbers_worked_out_by_hand(run_python, readme):
    # The ball alone in its process, launched by 4 with damping 0.5: 4, then 6 and 7. Restored
    # to the snapshot after the first step it is at 4 again, in the same state, hash and all;
    # one byte short, the saved world is refused as truncated.
    result = run_python(readme_example(readme, "## Saving, restoring and comparing worlds"))
    assert result.returncode == 0, result.stderr
    moved, restored, refused = result.stdout.splitlines()
    assert (moved, restored) == ("7.0", "4.0 True")
    assert refused.startswith("-3 ") and "truncated" in refused
