// The shared library as callers link it gives the golden trace bit for bit. Its process is
// its own, so the world it starts from is the one the library's load built.
#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "golden_trace.h"
#include "linked_api.h"

namespace {

TEST(SharedLibrary, DemoWorldGivesTheStoredResults) {
    const PhysicsApi api = linkedPhysicsApi();
    expectTheHostsGoldenTrace(runGoldenTrace(api));
}

}  // namespace
