// The choice of the trig's variant (trig_variant.h): trig.h's functions and trig_internals.h's
// entries call the fused variant on processors with FMA and the plain one elsewhere. The
// choice is made once, when the library loads, so that a call costs one load and a
// well-predicted branch; both variants give the same bits, so the choice decides speed only.
#include "../exact_arithmetic.h"

#include "trig_variant.h"

#include <atomic>

namespace {

#if ORV_TRIG_HAS_FUSED
bool processorHasFma() {
    __builtin_cpu_init();  // its own constructor may not have run yet
    return __builtin_cpu_supports("fma");
}
// Chosen at load. Before the library's static initialisation has run (a call from another's)
// it reads false, and the plain variant, which every processor runs, gives the same bits. An
// atomic, read relaxed (a plain load), since the benchmarks change it.
std::atomic<bool> fusedChosen{processorHasFma()};
#define ORV_TRIG_CHOSEN(function, ...)                                          \
    (fusedChosen.load(std::memory_order_relaxed) ? fused::function(__VA_ARGS__) \
                                                 : plain::function(__VA_ARGS__))
#else
bool processorHasFma() {
    return false;
}
std::atomic<bool> fusedChosen{false};
#define ORV_TRIG_CHOSEN(function, ...) plain::function(__VA_ARGS__)
#endif

}  // namespace

namespace trig {

double atan2(double y, double x) {
    return ORV_TRIG_CHOSEN(atan2, y, x);
}

double cos(double x) {
    return ORV_TRIG_CHOSEN(cos, x);
}

double sin(double x) {
    return ORV_TRIG_CHOSEN(sin, x);
}

SinCos sinCos(double x) {
    return ORV_TRIG_CHOSEN(sinCos, x);
}

Atan2WithError atan2WithError(double y, double x) {
    return ORV_TRIG_CHOSEN(atan2WithError, y, x);
}

SinCos sinCosNear(double x, double dx, double dy, const Atan2WithError& angleOfD) {
    return ORV_TRIG_CHOSEN(sinCosNear, x, dx, dy, angleOfD);
}

}  // namespace trig

namespace trig_internal {

bool fusedVariantChosen() {
    return fusedChosen.load(std::memory_order_relaxed);
}

bool chooseFusedVariant(bool fused) {
    return fusedChosen.exchange(fused && processorHasFma(), std::memory_order_relaxed);
}

FastPath sinFastPath(double x) {
    return ORV_TRIG_CHOSEN(sinFastPath, x);
}

FastPath cosFastPath(double x) {
    return ORV_TRIG_CHOSEN(cosFastPath, x);
}

FastPath atan2FastPath(double y, double x) {
    return ORV_TRIG_CHOSEN(atan2FastPath, y, x);
}

SinCosReduction sinCosReduction(double x) {
    return ORV_TRIG_CHOSEN(sinCosReduction, x);
}

NearPath sinCosNearPath(double x, double dx, double dy, const trig::Atan2WithError& angleOfD) {
    return ORV_TRIG_CHOSEN(sinCosNearPath, x, dx, dy, angleOfD);
}

ExactPath sinExactPath(double x, int words) {
    return ORV_TRIG_CHOSEN(sinExactPath, x, words);
}

ExactPath cosExactPath(double x, int words) {
    return ORV_TRIG_CHOSEN(cosExactPath, x, words);
}

ExactPath atan2ExactPath(double y, double x, int words) {
    return ORV_TRIG_CHOSEN(atan2ExactPath, y, x, words);
}

}  // namespace trig_internal
