"""OrvDynamics from Python: one 2D world of circular bodies and links per process.

The six C functions and those beside them are here under their own names (orvPhysicsCreate,
orvPhysicsSaveState, ...), with their C signatures declared, and so are every ORV_ constant of
the header. World, Body and Link are a thin layer over them (create_body places a body at rest;
World.snapshot and World.restore save and restore the whole world, RestoreRefused says why a
restore was refused):

    from orvdynamics import World, ORV_LINK_BALANCED
    world = World()
    world.set_damping(0.9)
    world.set_gravity(9.81)
    a = world.create_body(x=50, y=20, radius=10, weight=0)  # weight 0: gravity leaves a be
    b = world.create_body(x=50, y=40, radius=10, weight=200)
    world.create_link(a, b, length=25, mode=ORV_LINK_BALANCED)
    world.step(100)
    print(b.x, b.y - a.y)  # about 50 and 26.962

The library is loaded at the first call that needs it, so importing the package, help() and
`from orvdynamics import *` work without one; orvdynamics.library explains where it is looked
for. Every argument is checked before it reaches the library (orvdynamics.checks): a value
that does not fit, or of the wrong type, raises an error that names the argument.
"""
from .constants import *  # noqa: F401,F403 (the ORV_ names)
from .constants import ORV_VERSION_MAJOR, ORV_VERSION_MINOR, ORV_VERSION_PATCH
from .constants import __all__ as _constant_names
from .functions import *  # noqa: F401,F403 (the C functions)
from .functions import __all__ as _function_names
from .library import LibraryNotFound
from .restore_refused import RestoreRefused
from .world import Body, Link, World

__version__ = f"{ORV_VERSION_MAJOR}.{ORV_VERSION_MINOR}.{ORV_VERSION_PATCH}"

__all__ = [*_constant_names, *_function_names, "Body", "Link", "LibraryNotFound", "RestoreRefused",
           "World"]
