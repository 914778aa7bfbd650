"""Every ORV_ constant of OrvDynamics.h is in the package with the header's value, and the
package has no ORV_ name that the header lacks; the versions agree with VERSION."""
import re

import orvdynamics
from conftest import REPOSITORY

HEADER = REPOSITORY / "physics" / "include" / "OrvDynamics.h"


def header_constants():
    text = HEADER.read_text()
    found = {}
    for enum in re.findall(r"\benum\s*\{(.*?)\};", text, re.S):
        found.update({name: int(value)
                      for name, value in re.findall(r"\b(ORV_\w+)\s*=\s*(-?\d+)", enum)})
    found.update({name: int(value)
                  for name, value in re.findall(r"#define\s+(ORV_VERSION_\w+)\s+(\d+)", text)})
    return found


def test_the_header_parse_finds_the_numbering_and_the_version():
    constants = header_constants()
    # The two ends of the numbering and the double use of 16, from the header's own comment;
    # the ends of the motion fields and of the restore codes, negative, from enums of their own.
    assert constants["ORV_X"] == 0 and constants["ORV_LINK_BALANCED"] == 22
    assert constants["ORV_GRAVITY"] == constants["ORV_USER_VALUE"] == 16
    assert constants["ORV_MOTION_PREVIOUS_X"] == 0 and constants["ORV_MOTION_VELOCITY_Y"] == 3
    assert constants["ORV_RESTORED"] == 0 and constants["ORV_RESTORE_OUT_OF_MEMORY"] == -7
    assert {"ORV_VERSION_MAJOR", "ORV_VERSION_MINOR", "ORV_VERSION_PATCH"} <= constants.keys()


def test_package_constants_are_exactly_the_headers():
    package = {name: getattr(orvdynamics, name) for name in dir(orvdynamics)
               if name.startswith("ORV_")}
    assert package == header_constants()


def test_versions_are_the_one_in_VERSION():
    version = (REPOSITORY / "VERSION").read_text().split()[0]
    assert orvdynamics.__version__ == version
    stated = (orvdynamics.ORV_VERSION_MAJOR, orvdynamics.ORV_VERSION_MINOR,
              orvdynamics.ORV_VERSION_PATCH)
    assert ".".join(map(str, stated)) == version
    # The README's wheel names are the ones build_wheel.py writes now.
    readme = (REPOSITORY / "bindings" / "python" / "README.md").read_text()
    named = set(re.findall(r"orvdynamics-(\d+\.\d+\.\d+)-", readme))
    assert named == {version}
