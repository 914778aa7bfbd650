// The library's atan2, cos and sin called directly under directed rounding, as nothing but the
// exports' own environment keeps them from being: they are then not correctly rounded, but
// every table read stays inside its table (the sanitizer build watches the reads) and every
// result stays close to the exact value, where a read past the table's end gave garbage (sin 2
// was 0x1.326af0dcfcab1p-1 under upward rounding, and values near 2^768 under downward).
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mpfr_reference.h"
#include "physics/direction.h"
#include "trig.h"
#include "trig_arguments.h"

namespace {

struct Mode {
    const char* name;
    int rounding;
};
const Mode directedModes[] = {
    {"upward", FE_UPWARD}, {"downward", FE_DOWNWARD}, {"toward zero", FE_TOWARDZERO}};

struct Call {
    const char* function;
    double y, x;  // y only for atan2
    double got;
};

// Far closer than any garbage, far looser than what directed rounding costs the fast paths:
// their error analyses assume rounding to nearest.
constexpr double closeEnough = 0x1p-40;

// The arguments: the ones that read furthest past the table, every binade, the step's angles,
// next to multiples of pi/2 (where the shift's floor or ceiling is furthest from the nearest
// whole number), and at the fast path's upper end.
std::vector<double> sineCosineArguments() {
    std::vector<double> xs = {2.0,
                              0x1.e4018274666d8p-1,
                              0x1.921fb54442d18p-1,
                              0x1.921fb54442d19p-1,
                              0x1.921fb54442d18p+0,
                              0x1.2d97c7f3321d2p+1,
                              0x1.7ffffffffffffp20,
                              0x1.8p20};
    TrigArguments arguments(2404);
    for (int i = 0; i < 4000; ++i) {
        xs.push_back(arguments.anyBinade());
        xs.push_back(arguments.withinPi());
        xs.push_back(arguments.nearHalfPiMultiple());
        xs.push_back(arguments.stepAngle());
        xs.push_back(arguments.withinPi() * 3e5);
    }
    return xs;
}

// Every function on every argument, in the given rounding; then rounding to nearest again.
std::vector<Call> callsUnder(int rounding, const std::vector<double>& xs,
                             const std::vector<TrigPair>& pairs) {
    std::vector<Call> calls;
    calls.reserve(6 * xs.size() + 4 * pairs.size());  // no allocation under the directed mode
    std::fesetround(rounding);
    for (const double x : xs) {
        const trig::SinCos both = trig::sinCos(x);
        calls.push_back({"sin", 0.0, x, trig::sin(x)});
        calls.push_back({"cos", 0.0, x, trig::cos(x)});
        calls.push_back({"sinCos.sine", 0.0, x, both.sine});
        calls.push_back({"sinCos.cosine", 0.0, x, both.cosine});
    }
    for (const TrigPair& p : pairs) {
        calls.push_back({"atan2", p.y, p.x, trig::atan2(p.y, p.x)});
        const trig::Atan2WithError angle = trig::atan2WithError(p.y, p.x);
        const double turned = throughDegrees(angle.angle);
        const trig::SinCos near = trig::sinCosNear(turned, p.x, p.y, angle);
        calls.push_back({"sinCosNear.sine", 0.0, turned, near.sine});
        calls.push_back({"sinCosNear.cosine", 0.0, turned, near.cosine});
    }
    std::fesetround(FE_TONEAREST);
    return calls;
}

double exact(const Call& call) {
    const std::string f = call.function;
    if (f == "atan2") return mpfr_reference::atan2(call.y, call.x);
    if (f == "sin" || f == "sinCos.sine" || f == "sinCosNear.sine") return mpfr_reference::sin(call.x);
    return mpfr_reference::cos(call.x);
}

TEST(TrigUnderDirectedRounding, StaysInItsTablesAndCloseToTheExactValue) {
    const std::vector<double> xs = sineCosineArguments();
    std::vector<TrigPair> pairs;
    TrigArguments arguments(2405);
    for (int i = 0; i < 8000; ++i) {
        pairs.push_back(arguments.pair(i));
    }
    for (const Mode& mode : directedModes) {
        SCOPED_TRACE(mode.name);
        int far = 0;
        for (const Call& call : callsUnder(mode.rounding, xs, pairs)) {
            const double expected = exact(call);
            const bool close = std::isnan(expected) ? std::isnan(call.got)
                                                    : std::fabs(call.got - expected) <=
                                                          closeEnough * std::fmax(1.0, std::fabs(expected));
            if (!close && far++ < 10) {
                char text[160];
                std::snprintf(text, sizeof text, "%s(%a, %a) gave %a, exactly %a", call.function, call.y,
                              call.x, call.got, expected);
                ADD_FAILURE() << text;
            }
        }
        EXPECT_EQ(far, 0);
    }
}

}  // namespace
