#include "golden_trace.h"

#include <cstring>

#include <OrvDynamics.h>

namespace {

constexpr int traceSteps = 300;

// Where the dragged body is put after step k, in whole units as a cursor gives them: a
// triangle wave across and a slope downward that jumps back up every 50 steps, so that the
// bodies swing, collide and are jerked along the link.
double pathX(int k) {
    const int phase = k % 80;
    return 50.0 + 3.0 * (phase < 40 ? phase : 80 - phase);
}

double pathY(int k) {
    return 20.0 + 2.0 * (k % 50);
}

// The value's 64 bits, least significant byte first whatever the machine's byte order, so
// that a big-endian machine that computes the same values gives the same hash.
std::uint64_t hashDouble(std::uint64_t hash, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 0; shift < 64; shift += 8) {
        hash = (hash ^ ((bits >> shift) & 0xffu)) * 1099511628211ull;
    }
    return hash;
}

}  // namespace

GoldenTrace runGoldenTrace(const PhysicsApi& api) {
    api.initialize();
    api.factor(ORV_DAMPING, 0.9);
    api.factor(ORV_GRAVITY_STATE, ORV_GRAVITY_ON);
    api.factor(ORV_GRAVITY_DIRECTION, ORV_GRAVITY_DOWN);
    api.factor(ORV_GRAVITY, 9.81);

    const std::int32_t cursorBody = api.create(ORV_BODY);
    api.set(ORV_BODY, ORV_X, cursorBody, 50.0);
    api.set(ORV_BODY, ORV_Y, cursorBody, 20.0);
    api.set(ORV_BODY, ORV_RADIUS, cursorBody, 10.0);
    api.set(ORV_BODY, ORV_WEIGHT, cursorBody, 50.0);

    const std::int32_t hangingBody = api.create(ORV_BODY);
    api.set(ORV_BODY, ORV_X, hangingBody, 50.0);
    api.set(ORV_BODY, ORV_Y, hangingBody, 40.0);
    api.set(ORV_BODY, ORV_RADIUS, hangingBody, 10.0);
    api.set(ORV_BODY, ORV_WEIGHT, hangingBody, 200.0);

    const std::int32_t link = api.create(ORV_LINK);
    api.set(ORV_LINK, ORV_LINK_FIRST, link, cursorBody);
    api.set(ORV_LINK, ORV_LINK_SECOND, link, hangingBody);
    api.set(ORV_LINK, ORV_LINK_LENGTH, link, 25.0);
    api.set(ORV_LINK, ORV_LINK_MODE, link, ORV_LINK_BALANCED);

    GoldenTrace trace{14695981039346656037ull, 0.0, 0.0, 0.0, 0.0};
    for (int k = 0; k < traceSteps; ++k) {
        api.update();
        trace.cursorX = api.get(ORV_BODY, ORV_X, cursorBody);
        trace.cursorY = api.get(ORV_BODY, ORV_Y, cursorBody);
        trace.hangingX = api.get(ORV_BODY, ORV_X, hangingBody);
        trace.hangingY = api.get(ORV_BODY, ORV_Y, hangingBody);
        trace.hash = hashDouble(trace.hash, trace.cursorX);
        trace.hash = hashDouble(trace.hash, trace.cursorY);
        trace.hash = hashDouble(trace.hash, trace.hangingX);
        trace.hash = hashDouble(trace.hash, trace.hangingY);
        api.set(ORV_BODY, ORV_X, cursorBody, pathX(k));
        api.set(ORV_BODY, ORV_Y, cursorBody, pathY(k));
    }
    return trace;
}

// Recorded from a run of runGoldenTrace on the Linux host (x86-64, glibc), never derived by
// hand. Update them only for an intended change of the step's arithmetic.
const GoldenTrace goldenTraceOnHost{0x3aea539c9ec329cfull, 0x1.cb14170464e6dp+6, 0x1.dce8bef6167ap+6,
                                    0x1.06f386df905f4p+7, 0x1.1698472390258p+7};
