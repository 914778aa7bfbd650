// Runs the separation fuzz target's check on fixed pseudo-random inputs in every build, so
// that it keeps building and passing where libFuzzer is not available.
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "physics/separation/row_scan.h"
#include "separation_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

TEST(SeparationFuzzReplay, FixedInputsGiveTheSameBitsBothWays) {
    std::mt19937 random(2026);
    // The target makes large worlds rare; here a third of the inputs are of each range of
    // counts: up to 64 bodies, up to rowScanCapacity, and beyond it.
    const auto range = [](std::int32_t bodies) {
        return bodies <= 64 ? 0 : bodies <= rowScanCapacity ? 1 : 2;
    };
    int taken[3] = {0, 0, 0};
    for (int input = 0; input < 40;) {
        // Sizes from a few bytes (mostly default bodies) to a full description of every body.
        std::vector<std::uint8_t> bytes(std::uniform_int_distribution<std::size_t>(0, 8000)(random));
        for (std::uint8_t& b : bytes) {
            b = static_cast<std::uint8_t>(random());
        }
        const int of = range(separationFuzzBodyCount(bytes.data(), bytes.size()));
        if (taken[of] * 3 > input) continue;  // this range has its share so far
        ++taken[of];
        // The process stops on a difference; reaching the end of the loop is the pass.
        EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0) << "input " << input;
        ++input;
    }
}

}  // namespace
