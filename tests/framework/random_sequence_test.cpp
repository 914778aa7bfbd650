// The seeded random sequence against its rule, worked out by hand: each draw makes the state
// state x 1664525 + 1013904223 modulo 2^32 and returns (state >> 8) modulo the range.
#include "framework/random_sequence.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct SequenceCase {
    const char* name;
    std::uint32_t seed;
    std::uint32_t range;
    std::vector<std::uint32_t> states;  // the state after each draw
    std::vector<std::uint32_t> draws;   // what each draw returns
};

void PrintTo(const SequenceCase& c, std::ostream* out) {
    *out << c.name;
}

// From seed 1 the states are 1664525 + 1013904223 = 1015568748, then 1586005467, 2165703038
// and 3027450565 (each product taken modulo 2^32); shifted right by 8: 3967065, 6195333,
// 8459777 and 11825978 (3967065 x 256 = 1015568640, and so on).
const std::vector<std::uint32_t> fromOne = {1015568748u, 1586005467u, 2165703038u, 3027450565u};

class RandomSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

INSTANTIATE_TEST_SUITE_P(
    Draws, RandomSequenceTest,
    ::testing::Values(
        // 2^24 keeps every bit that a draw takes from the state.
        SequenceCase{"the_top_24_bits", 1, 1u << 24, fromOne, {3967065, 6195333, 8459777, 11825978}},
        // 3967065 = 3963 x 1001 + 102, 6195333 = 6189 x 1001 + 144, ...: where catch and pile
        // place a body across a span.
        SequenceCase{"below_1001", 1, 1001, fromOne, {102, 144, 326, 164}},
        // 3967065 = 440785 x 9 + 0, ...: the radii of the pile, less 4.
        SequenceCase{"below_9", 1, 9, fromOne, {0, 3, 2, 5}},
        SequenceCase{"below_1_is_always_0", 1, 1, fromOne, {0, 0, 0, 0}},
        // (2^32 - 1) x 1664525 is -1664525 modulo 2^32, so the state wraps to
        // 1013904223 - 1664525 = 1012239698, and 1012239698 >> 8 = 3954061.
        SequenceCase{"wraps_modulo_2_to_the_32", 0xFFFFFFFFu, 1u << 24, {1012239698u}, {3954061}}),
    [](const ::testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST_P(RandomSequenceTest, FollowsItsRule) {
    const SequenceCase& c = GetParam();
    RandomSequence sequence;
    sequence.state = c.seed;
    for (std::size_t i = 0; i < c.draws.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sequence.below(c.range), c.draws[i]);
        EXPECT_EQ(sequence.state, c.states[i]);
    }
}

TEST(RandomSequence, StartsFromSeed1) {
    EXPECT_EQ(RandomSequence{}.state, 1u);
    RandomSequence sequence;
    EXPECT_EQ(sequence.below(1u << 24), 3967065u) << "the first draw from seed 1";
}

}  // namespace
