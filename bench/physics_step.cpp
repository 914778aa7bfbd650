// The cost of one step with the straightforward separation loop (every ordered pair) and with
// the fast separation phase, side by side in one run, in three worlds:
//   spread    bodies on a lattice 30 apart, radius 10: only self-pairs overlap;
//   pile      bodies on a lattice 15 apart, radius 10: every body overlaps its four
//             neighbours when the step begins, so the step pushes about three pairs per body
//             (its self-pair, and its right and lower neighbours) and chains of pushes follow;
//   clusters  clusters of 25 bodies, radius 8, scattered in a disc of radius 40, the clusters
//             400 apart: many overlaps inside each cluster, none between them;
//   settled   pile's world (settled_pile.h) after its bodies have fallen and settled: radii 4 to
//             12 in two groups, indices in random places, most bodies pushed every step.
// In the first three damping is 0, gravity off, and every body starts each timed step at rest
// on the same layout; the settled pile has pile's damping and gravity, and starts each timed
// step from where the settling left it. The world is copied from that start before each step,
// outside the timing.
//
// Reported per step: straightforward_ms, fast_ms and their ratio. The benchmark's own time is
// the fast step's.
//
// trigVariantsStep: the settled pile's fast step with the trig's plain variant and its fused
// one (physics/trig/trig_variant.h) in turn, 32 steps each, plain_ms, fused_ms and their ratio;
// the bits are the same either way. Its time is the fused step's. Not in
// physics_step_platform_trig (BENCH_PLATFORM_TRIG), whose step takes the C library's functions.
#include <chrono>
#include <cmath>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "physics/physics_world.h"
#include "physics/separation/separation.h"
#include "physics/step.h"
#if !BENCH_PLATFORM_TRIG
#include "physics/trig/trig_variant.h"
#endif
#include "physics/world_reset.h"
#include "settled_pile.h"

namespace {

enum World : std::int64_t { spread, pile, clusters, settled };

constexpr int warmUpSteps = 40;

Body restingAt(double x, double y, double radius) {
    Body body;
    body.x = body.prevX = x;
    body.y = body.prevY = y;
    body.radius = radius;
    return body;
}

// A fixed sequence in [0, 1), so that every run builds the same clusters.
double nextFraction(std::uint64_t& state) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state >> 11) * 0x1p-53;
}

// Settled through the library's exports and pile's walls, as pile steps it; the library's
// world is reset afterwards, so that it keeps no storage through the timing.
PhysicsWorld settledPile(std::int32_t bodies) {
    makePile(bodies);
    for (int step = 0; step < pileSettlingSteps; ++step) {
        stepPile(bodies);
    }
    PhysicsWorld world = physicsWorld;
    resetPhysicsWorld();
    return world;
}

PhysicsWorld build(World kind, std::int32_t bodies) {
    if (kind == settled) {
        return settledPile(bodies);
    }
    PhysicsWorld world;
    const std::int32_t columns = static_cast<std::int32_t>(std::ceil(std::sqrt(static_cast<double>(bodies))));
    const std::int32_t clusterColumns =
        static_cast<std::int32_t>(std::ceil(std::sqrt(std::ceil(static_cast<double>(bodies) / 25.0))));
    std::uint64_t random = 1;
    for (std::int32_t i = 0; i < bodies; ++i) {
        switch (kind) {
        case spread:
            world.bodies.push_back(restingAt((i % columns) * 30.0, (i / columns) * 30.0, 10.0));
            break;
        case pile: world.bodies.push_back(restingAt((i % columns) * 15.0, (i / columns) * 15.0, 10.0)); break;
        case settled: break;
        case clusters: {
            const std::int32_t cluster = i / 25;
            const double angle = 6.283185307179586 * nextFraction(random);
            const double distance = 40.0 * std::sqrt(nextFraction(random));
            world.bodies.push_back(restingAt((cluster % clusterColumns) * 400.0 + distance * std::cos(angle),
                                             (cluster / clusterColumns) * 400.0 + distance * std::sin(angle),
                                             8.0));
            break;
        }
        }
    }
    world.bodyCount = bodies;
    return world;
}

double secondsOfStep(PhysicsWorld& world, SeparationPhase separation) {
    const auto start = std::chrono::steady_clock::now();
    stepWorld(world, separation);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
}

// The fast phase's storage is made here, not in the timing, and its choice between the grid
// and the row scan settles as in a program that has run a while: both timed, the slower one
// tried again after 2, 4, 8 and 16 steps, and from then on every 32 steps.
PhysicsWorld warmedUp(const PhysicsWorld& start) {
    PhysicsWorld world = start;
    for (int step = 0; step < warmUpSteps; ++step) {
        world = start;
        stepWorld(world, separate);
    }
    return world;
}

void physicsStep(benchmark::State& state) {
    const World kind = static_cast<World>(state.range(0));
    const std::int32_t bodies = static_cast<std::int32_t>(state.range(1));
    const PhysicsWorld start = build(kind, bodies);
    PhysicsWorld world = warmedUp(start);
    double straightforward = 0.0;
    double fast = 0.0;
    for (auto _ : state) {
        world = start;
        straightforward += secondsOfStep(world, separateEveryPair);
        world = start;
        const double seconds = secondsOfStep(world, separate);
        fast += seconds;
        state.SetIterationTime(seconds);
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["straightforward_ms"] = 1e3 * straightforward / steps;
    state.counters["fast_ms"] = 1e3 * fast / steps;
    state.counters["ratio"] = straightforward / fast;
    static const char* const names[] = {"spread", "pile", "clusters", "settled"};
    state.SetLabel(names[kind]);
}

#if !BENCH_PLATFORM_TRIG
// The fast separation tries its other path every 32 steps once settled (path_choice.h), so each
// variant steps blocks of 32, one trial in each, and each goes first in every other iteration.
constexpr int variantBlockSteps = 32;

void trigVariantsStep(benchmark::State& state) {
    const World kind = static_cast<World>(state.range(0));
    const PhysicsWorld start = build(kind, static_cast<std::int32_t>(state.range(1)));
    PhysicsWorld world = warmedUp(start);
    const bool atLoad = trig_internal::fusedVariantChosen();
    double plain = 0.0;
    double fused = 0.0;
    bool fusedFirst = false;
    for (auto _ : state) {
        double fusedBlock = 0.0;
        for (const bool useFused : {fusedFirst, !fusedFirst}) {
            trig_internal::chooseFusedVariant(useFused);
            double block = 0.0;
            for (int step = 0; step < variantBlockSteps; ++step) {
                world = start;
                block += secondsOfStep(world, separate);
            }
            (useFused ? fused : plain) += block;
            fusedBlock = useFused ? block : fusedBlock;
        }
        fusedFirst = !fusedFirst;
        state.SetIterationTime(fusedBlock / variantBlockSteps);
    }
    trig_internal::chooseFusedVariant(atLoad);
    const double steps = static_cast<double>(state.iterations()) * variantBlockSteps;
    state.counters["plain_ms"] = 1e3 * plain / steps;
    state.counters["fused_ms"] = 1e3 * fused / steps;
    state.counters["ratio"] = plain / fused;
}

#endif

void add(World kind, std::int64_t bodies, std::int64_t steps,
         void (*benchmarkOf)(benchmark::State&) = physicsStep, const char* name = "physicsStep") {
    benchmark::RegisterBenchmark(name, benchmarkOf)
        ->ArgNames({"world", "bodies"})
        ->Args({kind, bodies})
        ->Iterations(steps)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

// Fewer steps where the straightforward loop is slow: at 16,000 bodies it takes most of a second.
// The settled pile at pile's own sizes (its window holds no more than 10,000).
int main(int argc, char** argv) {
    for (const World kind : {spread, pile, clusters}) {
        for (const std::int64_t bodies : {100, 1000, 4000, 16000}) {
            add(kind, bodies, bodies <= 100 ? 2000 : bodies <= 1000 ? 100 : bodies <= 4000 ? 10 : 3);
        }
    }
    for (const std::int64_t bodies : {1000, 2000, 5000, 10000}) {
        add(settled, bodies, bodies <= 2000 ? 40 : 10);
    }
#if !BENCH_PLATFORM_TRIG
    for (const std::int64_t bodies : {2000, 5000}) {
        add(settled, bodies, 10, trigVariantsStep, "trigVariantsStep");
    }
#endif
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
