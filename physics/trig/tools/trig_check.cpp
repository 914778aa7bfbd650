// The long check by hand of the library's atan2, cos and sin against MPFR:
//   build/host/bin/trig_check [count [seed]]
// count arguments per function (default 10^7), a third anywhere in every binade or next to a
// multiple of pi/2, a third uniform in [-pi, pi] (for atan2: pairs near the axes and the
// diagonals, with huge exponent differences, and of the step's sizes), a third the angles
// the step passes; and sinCosNear, as the step calls it, on vectors of the step's sizes and of
// every binade. Prints
// every mismatch (at most 20 per function) and, for the note on the departure from the
// platform's math library, how often the C library's result differs from ours. Exits 1 on
// any mismatch.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mpfr_reference.h"
#include "physics/direction.h"
#include "trig.h"
#include "trig_arguments.h"

namespace {

bool same(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

struct Tally {
    const char* name;
    std::uint64_t checked = 0;
    std::uint64_t mismatches = 0;
    std::uint64_t platformDiffers = 0;
};

void report(Tally& tally, double ours, double expected, double platform, double y, double x) {
    ++tally.checked;
    if (!same(ours, expected)) {
        if (tally.mismatches < 20) {
            std::printf("MISMATCH %s(%a, %a): ours %a, MPFR %a\n", tally.name, y, x, ours, expected);
        }
        ++tally.mismatches;
    }
    if (!same(platform, ours)) {
        ++tally.platformDiffers;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 12;
    TrigArguments arguments(seed);
    Tally sine{"sin"}, cosine{"cos"}, arcTangent{"atan2"}, near{"sinCosNear"};
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t family = i % 3;
        const double x = family == 0   ? (i % 2 == 0 ? arguments.anyBinade() : arguments.nearHalfPiMultiple())
                         : family == 1 ? arguments.withinPi()
                                       : arguments.stepAngle();
        report(sine, trig::sin(x), mpfr_reference::sin(x), std::sin(x), 0.0, x);
        report(cosine, trig::cos(x), mpfr_reference::cos(x), std::cos(x), 0.0, x);
        const TrigPair p = family == 0 ? TrigPair{arguments.anyBinade(), arguments.anyBinade()}
                           : family == 1
                               ? arguments.pair(i / 3)
                               : TrigPair{arguments.withinPi() * 100.0, arguments.withinPi() * 100.0};
        report(arcTangent, trig::atan2(p.y, p.x), mpfr_reference::atan2(p.y, p.x), std::atan2(p.y, p.x), p.y,
               p.x);
        // The step's round trip of the angle, then its sine and cosine near the vector's direction.
        const trig::Atan2WithError angle = trig::atan2WithError(p.y, p.x);
        const double a = throughDegrees(angle.angle);
        const trig::SinCos both = trig::sinCosNear(a, p.x, p.y, angle);
        report(near, both.sine, mpfr_reference::sin(a), std::sin(a), p.y, p.x);
        report(near, both.cosine, mpfr_reference::cos(a), std::cos(a), p.y, p.x);
    }
    bool failed = false;
    for (const Tally* tally : {&sine, &cosine, &arcTangent, &near}) {
        std::printf(
            "%-10s %llu arguments, %llu mismatches with MPFR; the C library differs from ours %llu times\n",
            tally->name, static_cast<unsigned long long>(tally->checked),
            static_cast<unsigned long long>(tally->mismatches),
            static_cast<unsigned long long>(tally->platformDiffers));
        failed = failed || tally->mismatches != 0;
    }
    return failed ? 1 : 0;
}
