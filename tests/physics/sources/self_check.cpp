// A check of a build of the physics sources made with someone else's build system and flags:
// the determinism worlds (tests/physics/support/determinism_worlds.cpp) run through the
// physics as compiled must give the recorded hash, the one every build of the library gives.
// Compile it with the physics sources and the worlds, with the same compiler and flags, and
// run it: it says what it found, and exits with 0 only when the bits are the library's.
#include <cinttypes>
#include <cstdio>

#include "determinism_worlds.h"
#include "linked_api.h"

int main() {
    const std::uint64_t hash = runDeterminismWorlds(linkedPhysicsApi());
    if (hash != determinismHash) {
        std::printf("self-check failed: the determinism worlds hash to 0x%016" PRIx64 ", not 0x%016" PRIx64
                    ": this build does not compute the physics' bits\n",
                    hash, determinismHash);
        return 1;
    }
    std::printf("self-check passed: the determinism worlds hash to 0x%016" PRIx64 ", as recorded\n", hash);
    return 0;
}
