"""A world made and saved by the host's OrvDynamics (libOrvDynamics.so.0 of a host build), for
the page's test: a pile of linked bodies of three groups, 30 steps into its fall. Writes the
saved world to OUT and prints, as JSON, the state hash the host library reaches after every
60th of the STEPS steps that follow it (step 0: as saved).

    python3 web/test/host_world.py LIBRARY OUT STEPS
"""
import ctypes
import json
import sys

ORV_X, ORV_Y, ORV_GROUP, ORV_RADIUS, ORV_WEIGHT, ORV_DAMPING = 0, 1, 2, 3, 4, 5
ORV_LINK, ORV_BODY, ORV_GRAVITY_STATE, ORV_GRAVITY_ON = 6, 7, 8, 11
ORV_GRAVITY_DIRECTION, ORV_GRAVITY_DOWN, ORV_GRAVITY = 13, 15, 16
ORV_LINK_FIRST, ORV_LINK_SECOND, ORV_LINK_LENGTH, ORV_LINK_MODE = 17, 18, 19, 20
ORV_LINK_ANCHORED, ORV_LINK_BALANCED = 21, 22
HASH_EVERY = 60


def load(path):
    library = ctypes.CDLL(path)
    signatures = {
        "orvPhysicsFactor": (None, [ctypes.c_int32, ctypes.c_double]),
        "orvPhysicsCreate": (ctypes.c_int32, [ctypes.c_int32]),
        "orvPhysicsSet": (None, [ctypes.c_int32, ctypes.c_int32, ctypes.c_uint32, ctypes.c_double]),
        "orvPhysicsSetMotion": (None, [ctypes.c_uint32] + [ctypes.c_double] * 4),
        "orvPhysicsUpdate": (None, []),
        "orvPhysicsSaveState": (ctypes.c_int64, [ctypes.c_void_p, ctypes.c_int64]),
        "orvPhysicsStateHash": (ctypes.c_uint64, []),
    }
    for name, (result, arguments) in signatures.items():
        function = getattr(library, name)
        function.restype, function.argtypes = result, arguments
    return library


def build(lib):
    lib.orvPhysicsFactor(ORV_DAMPING, 0.95)
    lib.orvPhysicsFactor(ORV_GRAVITY_STATE, ORV_GRAVITY_ON)
    lib.orvPhysicsFactor(ORV_GRAVITY_DIRECTION, ORV_GRAVITY_DOWN)
    lib.orvPhysicsFactor(ORV_GRAVITY, 25.0)
    state = 7
    for i in range(400):
        state = (state * 1103515245 + 12345) % 2**31
        x, y = 40.0 + 14.0 * (i % 30) + (state % 7), 300.0 - 12.0 * (i // 30)
        body = lib.orvPhysicsCreate(ORV_BODY)
        for field, value in ((ORV_X, x), (ORV_Y, y), (ORV_RADIUS, 5.0 + state % 5),
                             (ORV_GROUP, float(i % 3)), (ORV_WEIGHT, 1.0 + i % 4)):
            lib.orvPhysicsSet(ORV_BODY, field, body, value)
        lib.orvPhysicsSetMotion(body, x, y, (state % 11) / 5.0 - 1.0, 0.0)
        if i % 5 == 4:
            link = lib.orvPhysicsCreate(ORV_LINK)
            mode = ORV_LINK_BALANCED if i % 10 == 4 else ORV_LINK_ANCHORED
            for field, value in ((ORV_LINK_FIRST, body - 2), (ORV_LINK_SECOND, body),
                                 (ORV_LINK_LENGTH, 18.0), (ORV_LINK_MODE, mode)):
                lib.orvPhysicsSet(ORV_LINK, field, link, value)
    for _ in range(30):
        lib.orvPhysicsUpdate()


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: host_world.py LIBRARY OUT STEPS")
    lib = load(sys.argv[1])
    steps = int(sys.argv[3])
    build(lib)
    size = lib.orvPhysicsSaveState(None, 0)
    saved = ctypes.create_string_buffer(size)
    lib.orvPhysicsSaveState(saved, size)
    with open(sys.argv[2], "wb") as out:
        out.write(saved.raw)
    hashes = {0: lib.orvPhysicsStateHash()}
    for step in range(1, steps + 1):
        lib.orvPhysicsUpdate()
        if step % HASH_EVERY == 0:
            hashes[step] = lib.orvPhysicsStateHash()
    print(json.dumps({str(step): f"0x{value:016x}" for step, value in hashes.items()}))


if __name__ == "__main__":
    main()
