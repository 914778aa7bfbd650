// A fixed workload for a profiler: the settled pile (settled_pile.h) stepped a number of times,
// each step from where the settling left it, through one separation path, then the world's
// state hash printed. Under callgrind, with --toggle-collect='*timedSteps*', it counts the
// instructions of those steps alone, the same count on every run; the hash shows that two
// builds give the same bits.
//   settled_pile_steps [BODIES [STEPS [grid|scan|chosen]]]   (5000 10 grid without arguments)
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <OrvDynamics.h>

#include "physics/physics_world.h"
#include "physics/separation/separation.h"
#include "physics/step.h"
#include "settled_pile.h"

namespace {

void byGrid(PhysicsWorld& world) {
    separateBy(world, SeparationPath::grid);
}
void byRowScan(PhysicsWorld& world) {
    separateBy(world, SeparationPath::rowScan);
}

// Not inlined, so that a profiler can collect this function alone.
__attribute__((noinline)) void timedSteps(const PhysicsWorld& start, int steps, SeparationPhase separation) {
    for (int step = 0; step < steps; ++step) {
        physicsWorld = start;  // keeps the world's own storage
        stepWorld(physicsWorld, separation);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::int32_t bodies = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int steps = argc > 2 ? std::atoi(argv[2]) : 10;
    const char* const path = argc > 3 ? argv[3] : "grid";
    const SeparationPhase separation = std::strcmp(path, "scan") == 0     ? byRowScan
                                       : std::strcmp(path, "chosen") == 0 ? separate
                                                                          : byGrid;
    makePile(bodies);
    for (int step = 0; step < pileSettlingSteps; ++step) {
        stepPile(bodies);
    }
    const PhysicsWorld start = physicsWorld;
    timedSteps(start, steps, separation);
    std::printf("%d bodies, %d steps by %s: state hash %016" PRIx64 "\n", bodies, steps, path,
                orvPhysicsStateHash());
    return 0;
}
