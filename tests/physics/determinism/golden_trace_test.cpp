// The demo's world run for a few hundred steps must give the stored results bit for bit, in
// every build: a changed formula, order of operations or contraction of floating-point
// operations shows here.
#include "golden_trace.h"

#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "fresh_world.h"
#include "linked_api.h"

namespace {

using GoldenTraceTest = FreshWorld;

TEST_F(GoldenTraceTest, DemoWorldGivesTheStoredResults) {
    const PhysicsApi api = linkedPhysicsApi();
    expectTheHostsGoldenTrace(runGoldenTrace(api));
}

}  // namespace
