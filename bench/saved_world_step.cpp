// One step of each saved world named on the command line, through the shared library as a
// program calls it: each of 20 iterations restores the world (untimed) and times one
// orvPhysicsUpdate, so that every timed step starts from the same state. bench/wasm_step.mjs
// runs it beside the same steps of the WebAssembly module, on the same files:
//   saved_world_step [GOOGLE BENCHMARK OPTIONS] FILE.orvworld...
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include <OrvDynamics.h>
#include <benchmark/benchmark.h>

namespace {

using Bytes = std::vector<unsigned char>;

void stepOf(benchmark::State& state, const Bytes& saved) {
    for (auto _ : state) {
        if (orvPhysicsRestoreState(saved.data(), static_cast<std::int64_t>(saved.size())) != ORV_RESTORED) {
            state.SkipWithError("the library refused the saved world");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        orvPhysicsUpdate();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: saved_world_step [GOOGLE BENCHMARK OPTIONS] FILE.orvworld...\n");
        return 2;
    }
    std::vector<Bytes> worlds;
    worlds.reserve(static_cast<std::size_t>(argc - 1));
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        worlds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (worlds.back().empty()) {
            std::fprintf(stderr, "saved_world_step: cannot read %s\n", argv[i]);
            return 2;
        }
        benchmark::RegisterBenchmark(argv[i], stepOf, worlds.back())
            ->UseManualTime()
            ->Iterations(20)
            ->Unit(benchmark::kMillisecond);
    }
    orvPhysicsInitialize();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
