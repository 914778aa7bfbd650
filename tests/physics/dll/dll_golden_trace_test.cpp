// The demo's world run through OrvDynamics.dll under Wine gives the host's results bit for
// bit. A program of its own, like the host's, so that its two bodies are the only ones.
#include <gtest/gtest.h>

#include "dll_api.h"
#include "golden_trace.h"

namespace {

TEST(OrvDynamicsDll, GoldenTraceMatchesTheHostBitForBit) {
    ASSERT_EQ(orvDynamicsDll().problem, "");
    expectTheHostsGoldenTrace(runGoldenTrace(orvDynamicsDll().api));
}

}  // namespace
