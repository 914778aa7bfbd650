// A fixed run of the demo's world: its two linked bodies under gravity, the first dragged
// along a fixed path, stepped a few hundred times. Any change to a formula of the step shows
// in its results.
#ifndef TESTS_PHYSICS_GOLDEN_TRACE_H
#define TESTS_PHYSICS_GOLDEN_TRACE_H

#include <cstdint>

#include <gtest/gtest.h>

#include "physics_api.h"

struct GoldenTrace {
    std::uint64_t hash;  // FNV-1a over the bits of all four positions read after every step
    double cursorX;      // length units: dragged body after the last step
    double cursorY;      // length units
    double hangingX;     // length units: linked body after the last step
    double hangingY;     // length units
};

// Builds the world as the demo does and runs it; needs a world that has no bodies yet, so
// that the two bodies are the only ones and the first is body 0.
GoldenTrace runGoldenTrace(const PhysicsApi& api);

// The results of runGoldenTrace, obtained by running it on the Linux host.
extern const GoldenTrace goldenTraceOnHost;

// Expects every field of trace to equal goldenTraceOnHost's, bit for bit.
inline void expectTheHostsGoldenTrace(const GoldenTrace& trace) {
    EXPECT_EQ(trace.cursorX, goldenTraceOnHost.cursorX) << std::hexfloat << trace.cursorX;
    EXPECT_EQ(trace.cursorY, goldenTraceOnHost.cursorY) << std::hexfloat << trace.cursorY;
    EXPECT_EQ(trace.hangingX, goldenTraceOnHost.hangingX) << std::hexfloat << trace.hangingX;
    EXPECT_EQ(trace.hangingY, goldenTraceOnHost.hangingY) << std::hexfloat << trace.hangingY;
    EXPECT_EQ(trace.hash, goldenTraceOnHost.hash) << std::hex << "0x" << trace.hash;
}

#endif
