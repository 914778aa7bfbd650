// The library's own atan2, cos and sin against the C library's, on the arguments the step
// passes: atan2 of position differences of a few hundred units (some exactly 0, as when two
// bodies share a row), and cos and sin of the angles that come out of the step's degree
// round trip (3.14 standing for pi), all within a few ulps of [-pi, pi]; and a push's whole
// direction, the three in turn. Each benchmark runs over the same 4096 arguments; the time per
// call is the benchmark's time / 4096.
#include "trig.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "degree_round_trip.h"
#include "platform_trig.h"

namespace {

constexpr int count = 4096;

struct StepArguments {
    std::vector<double> dy, dx, angle;
};

const StepArguments& stepArguments() {
    static const StepArguments arguments = [] {
        StepArguments made;
        std::mt19937_64 random(12);
        std::uniform_real_distribution<double> difference(-300.0, 300.0);
        for (int i = 0; i < count; ++i) {
            const double dy = i % 8 == 0 ? 0.0 : difference(random);
            const double dx = i % 8 == 1 ? 0.0 : difference(random);
            made.dy.push_back(dy);
            made.dx.push_back(dx);
            made.angle.push_back(throughDegrees(std::atan2(dy, dx)));
        }
        return made;
    }();
    return arguments;
}

template <double (*function)(double)>
void overAngles(benchmark::State& state) {
    const std::vector<double>& angle = stepArguments().angle;
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < count; ++i) {
            sum += function(angle[i]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

template <double (*function)(double, double)>
void overDifferences(benchmark::State& state) {
    const StepArguments& arguments = stepArguments();
    for (auto _ : state) {
        double sum = 0.0;
        for (int i = 0; i < count; ++i) {
            sum += function(arguments.dy[i], arguments.dx[i]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// Both of one angle, as the step takes them; the compiler may merge the C library's two
// calls into one.
double oursBoth(double x) {
    const trig::SinCos both = trig::sinCos(x);
    return both.sine + both.cosine;
}
double platformBoth(double x) {
    return platform_trig::sin(x) + platform_trig::cos(x);
}

// A push's direction as the step takes it: the cosine and sine from the difference itself,
// turned by the round trip; through sinCos of the angle; and with the C library's functions.
double oursDirection(double dy, double dx) {
    const trig::Atan2WithError angle = trig::atan2WithError(dy, dx);
    const trig::SinCos both = trig::sinCosNear(throughDegrees(angle.angle), dx, dy, angle);
    return both.sine + both.cosine;
}
double oursDirectionThroughSinCos(double dy, double dx) {
    const trig::SinCos both = trig::sinCos(throughDegrees(trig::atan2(dy, dx)));
    return both.sine + both.cosine;
}
double platformDirection(double dy, double dx) {
    const double angle = throughDegrees(platform_trig::atan2(dy, dx));
    return platform_trig::sin(angle) + platform_trig::cos(angle);
}

BENCHMARK(overDifferences<trig::atan2>)->Name("atan2/ours");
BENCHMARK(overDifferences<platform_trig::atan2>)->Name("atan2/platform");
BENCHMARK(overAngles<trig::cos>)->Name("cos/ours");
BENCHMARK(overAngles<platform_trig::cos>)->Name("cos/platform");
BENCHMARK(overAngles<trig::sin>)->Name("sin/ours");
BENCHMARK(overAngles<platform_trig::sin>)->Name("sin/platform");
BENCHMARK(overAngles<oursBoth>)->Name("sinCos/ours");
BENCHMARK(overAngles<platformBoth>)->Name("sinCos/platform");
BENCHMARK(overDifferences<oursDirection>)->Name("direction/ours");
BENCHMARK(overDifferences<oursDirectionThroughSinCos>)->Name("direction/ours_through_sinCos");
BENCHMARK(overDifferences<platformDirection>)->Name("direction/platform");

}  // namespace

BENCHMARK_MAIN();
