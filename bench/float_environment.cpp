// The cost of the floating-point environment that orvPhysicsUpdate holds around the step: the
// export against the same step called directly, side by side in one run, in batches of steps
// interleaved so that both see the same machine. The worlds are at rest and stay so (bodies on
// a lattice 30 apart, radius 10, damping 0, gravity off, every other pair joined by a balanced
// link of the distance they already have), so every step does the same work.
//
// Reported: direct_ns and export_ns per step, their difference environment_ns, and the ratio.
#include <chrono>
#include <cmath>
#include <cstdint>

#include <OrvDynamics.h>
#include <benchmark/benchmark.h>

#include "physics/physics_world.h"
#include "physics/separation/separation.h"
#include "physics/step.h"
#include "physics/world_reset.h"
#include "resting_lattice.h"

namespace {

constexpr int batch = 1000;

template <typename Step>
double secondsOfBatch(Step step) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < batch; ++i) {
        step();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void floatEnvironment(benchmark::State& state) {
    buildRestingLattice(static_cast<std::int32_t>(state.range(0)));
    for (int i = 0; i < 10; ++i) {
        orvPhysicsUpdate();  // the separation's storage and path choice settle
    }
    double direct = 0.0;
    double exported = 0.0;
    for (auto _ : state) {
        direct += secondsOfBatch([] { stepWorld(physicsWorld, separate); });
        const double seconds = secondsOfBatch([] { orvPhysicsUpdate(); });
        exported += seconds;
        state.SetIterationTime(seconds);
    }
    const double steps = static_cast<double>(state.iterations()) * batch;
    state.counters["direct_ns"] = 1e9 * direct / steps;
    state.counters["export_ns"] = 1e9 * exported / steps;
    state.counters["environment_ns"] = 1e9 * (exported - direct) / steps;
    state.counters["ratio"] = exported / direct;
}

}  // namespace

BENCHMARK(floatEnvironment)
    ->ArgName("bodies")
    ->Arg(0)
    ->Arg(2)
    ->Arg(20)
    ->Arg(200)
    ->UseManualTime()
    ->Iterations(200);

BENCHMARK_MAIN();
