// Saving and restoring the whole world, as a program that saves every frame (replays,
// rollback) would, against a memcpy of the same number of bytes, side by side in one run.
// The worlds: resting_lattice.h's; the saved form is 80 bytes a body and 32 a link.
//
// Reported per call: save_ns, restore_ns, hash_ns and memcpy_ns, and the ratios to memcpy.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <OrvDynamics.h>
#include <benchmark/benchmark.h>

#include "resting_lattice.h"

namespace {

constexpr int batch = 200;

template <typename Call>
double nanosecondsPerCall(Call call) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < batch; ++i)
        call();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / batch;
}

void SavedWorld(benchmark::State& state) {
    buildRestingLattice(static_cast<std::int32_t>(state.range(0)));
    const std::int64_t size = orvPhysicsSaveState(nullptr, 0);
    std::vector<unsigned char> saved(static_cast<std::size_t>(size));
    std::vector<unsigned char> copy(static_cast<std::size_t>(size));
    orvPhysicsSaveState(saved.data(), size);
    double save = 0, restore = 0, hash = 0, memcpyTime = 0;
    std::int64_t rounds = 0;
    for (auto _ : state) {
        // In turn, so that all four see the same machine.
        save +=
            nanosecondsPerCall([&] { benchmark::DoNotOptimize(orvPhysicsSaveState(saved.data(), size)); });
        restore +=
            nanosecondsPerCall([&] { benchmark::DoNotOptimize(orvPhysicsRestoreState(saved.data(), size)); });
        hash += nanosecondsPerCall([&] { benchmark::DoNotOptimize(orvPhysicsStateHash()); });
        memcpyTime += nanosecondsPerCall([&] {
            std::memcpy(copy.data(), saved.data(), saved.size());
            benchmark::ClobberMemory();
        });
        ++rounds;
    }
    state.counters["bytes"] = static_cast<double>(size);
    state.counters["save_ns"] = save / rounds;
    state.counters["restore_ns"] = restore / rounds;
    state.counters["hash_ns"] = hash / rounds;
    state.counters["memcpy_ns"] = memcpyTime / rounds;
    state.counters["save/memcpy"] = save / memcpyTime;
    state.counters["restore/memcpy"] = restore / memcpyTime;
    state.counters["hash/memcpy"] = hash / memcpyTime;
}
BENCHMARK(SavedWorld)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
