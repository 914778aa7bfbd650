/* A C program that uses OrvDynamics as any outside caller would. It takes the version it was
 * meant to be built against ("0.3.0") as its argument, checks the header's version macros
 * against it, and runs a world whose results are worked out by hand. Exit code 0 when all
 * agree; a line per difference otherwise. */
#include <OrvDynamics.h>
#include <stdio.h>

static int failures = 0;

static void expect(const char* what, double got, double expected) {
    if (got != expected) {
        printf("FAIL %s: %.17g, expected %.17g\n", what, got, expected);
        ++failures;
    }
}

int main(int argc, char** argv) {
    int major = -1, minor = -1, patch = -1;
    if (argc != 2 || sscanf(argv[1], "%d.%d.%d", &major, &minor, &patch) != 3) {
        printf("usage: consumer MAJOR.MINOR.PATCH\n");
        return 2;
    }
    expect("ORV_VERSION_MAJOR", ORV_VERSION_MAJOR, major);
    expect("ORV_VERSION_MINOR", ORV_VERSION_MINOR, minor);
    expect("ORV_VERSION_PATCH", ORV_VERSION_PATCH, patch);

    /* Damping 0.5, a body placed at (3, 4). Its previous position and velocity start at zero,
     * so the first step takes the whole placement as its velocity: it moves to (6, 8) and the
     * velocity halves to (1.5, 2). The second step finds no displacement, keeps that velocity,
     * moves to (7.5, 10) and halves it again. All of it exact in binary. */
    orvPhysicsInitialize();
    orvPhysicsFactor(ORV_DAMPING, 0.5);
    int32_t body = orvPhysicsCreate(ORV_BODY);
    expect("first body index", body, 0);
    orvPhysicsSet(ORV_BODY, ORV_X, (uint32_t)body, 3.0);
    orvPhysicsSet(ORV_BODY, ORV_Y, (uint32_t)body, 4.0);
    orvPhysicsUpdate();
    expect("x after one step", orvPhysicsGet(ORV_BODY, ORV_X, (uint32_t)body), 6.0);
    expect("y after one step", orvPhysicsGet(ORV_BODY, ORV_Y, (uint32_t)body), 8.0);
    orvPhysicsUpdate();
    expect("x after two steps", orvPhysicsGet(ORV_BODY, ORV_X, (uint32_t)body), 7.5);
    expect("y after two steps", orvPhysicsGet(ORV_BODY, ORV_Y, (uint32_t)body), 10.0);

    int32_t link = orvPhysicsCreate(ORV_LINK);
    expect("first link index", link, 0);
    orvPhysicsSet(ORV_LINK, ORV_LINK_FIRST, (uint32_t)link, 2.9);
    expect("link first, truncated", orvPhysicsGet(ORV_LINK, ORV_LINK_FIRST, (uint32_t)link), 2.0);
    expect("user value at creation", orvPhysicsGet(ORV_BODY, ORV_USER_VALUE, (uint32_t)body), -1.0);

    /* The exports beside the six: a launch moves the body by exactly its velocity (no
     * displacement to take up, damping 0.5 halving it after the move), and a saved world of one
     * body and one link (64 + 80 + 32 + 8 bytes) restores to the same hash. */
    orvPhysicsSetMotion((uint32_t)body, 7.5, 10.0, 1.0, -2.0);
    orvPhysicsUpdate();
    expect("x after the launch", orvPhysicsGet(ORV_BODY, ORV_X, (uint32_t)body), 8.5);
    expect("velocity y after the launch", orvPhysicsGetMotion(ORV_MOTION_VELOCITY_Y, (uint32_t)body), -1.0);
    expect("damping read back", orvPhysicsGetFactor(ORV_DAMPING), 0.5);
    unsigned char saved[184];
    expect("saved size", (double)orvPhysicsSaveState(NULL, 0), 184.0);
    orvPhysicsSaveState(saved, sizeof saved);
    const uint64_t hash = orvPhysicsStateHash();
    orvPhysicsUpdate();
    expect("restored", orvPhysicsRestoreState(saved, sizeof saved), ORV_RESTORED);
    expect("the same hash", orvPhysicsStateHash() == hash, 1.0);

    if (failures == 0) {
        printf("consumer: OrvDynamics %d.%d.%d as expected\n", ORV_VERSION_MAJOR, ORV_VERSION_MINOR,
               ORV_VERSION_PATCH);
    }
    return failures == 0 ? 0 : 1;
}
