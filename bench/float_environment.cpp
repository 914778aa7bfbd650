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

namespace {

constexpr int batch = 1000;

void buildWorld(std::int32_t bodies) {
    resetPhysicsWorld();
    const std::int32_t columns = static_cast<std::int32_t>(std::ceil(std::sqrt(static_cast<double>(bodies))));
    for (std::int32_t i = 0; i < bodies; ++i) {
        const std::int32_t body = orvPhysicsCreate(ORV_BODY);
        const double x = (i % columns) * 30.0;
        const double y = (i / columns) * 30.0;
        orvPhysicsSet(ORV_BODY, ORV_X, body, x);
        orvPhysicsSet(ORV_BODY, ORV_Y, body, y);
        orvPhysicsSetMotion(body, x, y, 0.0, 0.0);
        orvPhysicsSet(ORV_BODY, ORV_RADIUS, body, 10.0);
        if (i % 2 == 1) {
            const std::int32_t link = orvPhysicsCreate(ORV_LINK);
            orvPhysicsSet(ORV_LINK, ORV_LINK_FIRST, link, i - 1);
            orvPhysicsSet(ORV_LINK, ORV_LINK_SECOND, link, i);
            orvPhysicsSet(ORV_LINK, ORV_LINK_LENGTH, link,
                          i % columns == 0 ? std::hypot(30.0 * (columns - 1), 30.0) : 30.0);
            orvPhysicsSet(ORV_LINK, ORV_LINK_MODE, link, ORV_LINK_BALANCED);
        }
    }
}

template <typename Step>
double secondsOfBatch(Step step) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < batch; ++i) {
        step();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void floatEnvironment(benchmark::State& state) {
    buildWorld(static_cast<std::int32_t>(state.range(0)));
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
