// The library's own atan2, cos and sin against the C library's, on the arguments the step
// passes: atan2 of position differences of a few hundred units (some exactly 0, as when two
// bodies share a row), and cos and sin of the angles that come out of the step's degree
// round trip (3.14 standing for pi), all within a few ulps of [-pi, pi]; and a push's whole
// direction, the three in turn. Each benchmark runs over the same 4096 arguments; the time per
// call is the benchmark's time / 4096. Throughput: the calls are independent, so the processor
// overlaps them. Latency (`.../latency`): each call's argument waits for the call before, as
// a push waits for the push before it.
//
// Each of ours also as the trig's two variants called directly (`.../plain`, `.../fused`,
// trig_variant.h): `ours` is the variant chosen at load through trig.h's functions, so its
// difference from the variant it chose is the cost of the choice per call.
#include "trig.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "physics/direction.h"
#include "platform_trig.h"
#include "trig_variant.h"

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

// A zero the compiler cannot see, so that adding zero * result makes the next argument wait
// for the result without changing it (the results are finite). The multiply and the add it
// costs are counted in every latency benchmark alike: `identity/latency` measures them alone.
double opaqueZero() {
    double zero = 0.0;
    benchmark::DoNotOptimize(zero);
    return zero;
}

template <double (*function)(double)>
void overAnglesInTurn(benchmark::State& state) {
    const std::vector<double>& angle = stepArguments().angle;
    const double zero = opaqueZero();
    double result = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            result = function(angle[i] + zero * result);
        }
    }
    benchmark::DoNotOptimize(result);
    state.SetItemsProcessed(state.iterations() * count);
}

template <double (*function)(double, double)>
void overDifferencesInTurn(benchmark::State& state) {
    const StepArguments& arguments = stepArguments();
    const double zero = opaqueZero();
    double result = 0.0;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            result = function(arguments.dy[i] + zero * result, arguments.dx[i]);
        }
    }
    benchmark::DoNotOptimize(result);
    state.SetItemsProcessed(state.iterations() * count);
}

double identity(double x) {
    return x;
}

// Both of one angle, as the step takes them; the compiler may merge the C library's two
// calls into one.
template <trig::SinCos (*sinCos)(double)>
double both(double x) {
    const trig::SinCos both = sinCos(x);
    return both.sine + both.cosine;
}
double platformBoth(double x) {
    return platform_trig::sin(x) + platform_trig::cos(x);
}

// A push's direction as the step takes it: the cosine and sine from the difference itself,
// turned by the round trip; through sinCos of the angle; and with the C library's functions.
template <trig::Atan2WithError (*atan2WithError)(double, double),
          trig::SinCos (*sinCosNear)(double, double, double, const trig::Atan2WithError&)>
double direction(double dy, double dx) {
    const trig::Atan2WithError angle = atan2WithError(dy, dx);
    const trig::SinCos both = sinCosNear(throughDegrees(angle.angle), dx, dy, angle);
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
BENCHMARK(overAngles<both<trig::sinCos>>)->Name("sinCos/ours");
BENCHMARK(overAngles<platformBoth>)->Name("sinCos/platform");
BENCHMARK(overDifferencesInTurn<trig::atan2>)->Name("atan2/latency/ours");
BENCHMARK(overDifferencesInTurn<platform_trig::atan2>)->Name("atan2/latency/platform");
BENCHMARK(overAnglesInTurn<trig::cos>)->Name("cos/latency/ours");
BENCHMARK(overAnglesInTurn<platform_trig::cos>)->Name("cos/latency/platform");
BENCHMARK(overAnglesInTurn<trig::sin>)->Name("sin/latency/ours");
BENCHMARK(overAnglesInTurn<platform_trig::sin>)->Name("sin/latency/platform");
BENCHMARK(overAnglesInTurn<both<trig::sinCos>>)->Name("sinCos/latency/ours");
BENCHMARK(overAnglesInTurn<platformBoth>)->Name("sinCos/latency/platform");
BENCHMARK(overAnglesInTurn<identity>)->Name("identity/latency");
BENCHMARK(overDifferences<direction<trig::atan2WithError, trig::sinCosNear>>)->Name("direction/ours");
BENCHMARK(overDifferences<oursDirectionThroughSinCos>)->Name("direction/ours_through_sinCos");
BENCHMARK(overDifferences<platformDirection>)->Name("direction/platform");

// The variants, each called directly.
#define TRIG_VARIANT_BENCHMARKS(variant)                                                            \
    BENCHMARK(overDifferences<trig::variant::atan2>)->Name("atan2/" #variant);                      \
    BENCHMARK(overAngles<trig::variant::cos>)->Name("cos/" #variant);                               \
    BENCHMARK(overAngles<trig::variant::sin>)->Name("sin/" #variant);                               \
    BENCHMARK(overAngles<both<trig::variant::sinCos>>)->Name("sinCos/" #variant);                   \
    BENCHMARK(overDifferencesInTurn<trig::variant::atan2>)->Name("atan2/latency/" #variant);        \
    BENCHMARK(overAnglesInTurn<trig::variant::cos>)->Name("cos/latency/" #variant);                 \
    BENCHMARK(overAnglesInTurn<trig::variant::sin>)->Name("sin/latency/" #variant);                 \
    BENCHMARK(overAnglesInTurn<both<trig::variant::sinCos>>)->Name("sinCos/latency/" #variant);     \
    BENCHMARK(overDifferences<direction<trig::variant::atan2WithError, trig::variant::sinCosNear>>) \
        ->Name("direction/" #variant)
TRIG_VARIANT_BENCHMARKS(plain);
#if ORV_TRIG_HAS_FUSED
TRIG_VARIANT_BENCHMARKS(fused);
#endif

}  // namespace

BENCHMARK_MAIN();
