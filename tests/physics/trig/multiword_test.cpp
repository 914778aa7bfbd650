// The exact path's fixed-point arithmetic, on values worked out by hand: rounding to the
// nearest double with ties to even (normal and subnormal), truncated products and quotients.
#include "multiword.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {

using multiword::Fixed;

constexpr int words = 4;  // integer word and 96 fraction bits

Fixed fixed(std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, std::uint32_t w3) {
    Fixed a;
    multiword::setZero(a, multiword::maxWords);
    a.w[0] = w0;
    a.w[1] = w1;
    a.w[2] = w2;
    a.w[3] = w3;
    return a;
}

TEST(Multiword, RoundsToNearestWithTiesToEven) {
    const struct {
        const char* name;
        Fixed value;
        int scale;
        double expected;
    } cases[] = {
        // 1 + 2^-53 is halfway between 1 and 1 + 2^-52: to the even 1.
        {"tie down to even", fixed(1, 0, 0x00000800u, 0), 0, 1.0},
        // 1 + 3 * 2^-53 is halfway between 1 + 2^-52 and 1 + 2^-51: to the even 1 + 2^-51.
        {"tie up to even", fixed(1, 0, 0x00001800u, 0), 0, 1.0 + 0x1p-51},
        // Just above the first tie: up.
        {"above a tie", fixed(1, 0, 0x00000800u, 1), 0, 1.0 + 0x1p-52},
        // Just below 2: 53 ones and then ones round up to 2.
        {"carry into the exponent", fixed(1, 0xffffffffu, 0xffffffffu, 0xffffffffu), 0, 2.0},
        {"fraction only", fixed(0, 0x80000000u, 0, 0), 0, 0.5},
        {"scaled down", fixed(3, 0, 0, 0), -1076, 0x1p-1074},  // 3 * 2^-1076 = 0.75 * 2^-1074: up
        {"subnormal tie to even zero", fixed(1, 0, 0, 0), -1075, 0.0},
        {"subnormal tie to even two", fixed(3, 0, 0, 0), -1075, 0x1p-1073},
        {"subnormal, many bits", fixed(1, 0x80000000u, 0, 1), -1074, 0x1p-1073},
        {"scaled up", fixed(1, 0x80000000u, 0, 0), 10, 1536.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(multiword::roundToDouble(c.value, c.scale, words), c.expected) << c.name;
    }
}

TEST(Multiword, ProductsAndQuotientsTruncate) {
    Fixed product;
    // (1 + 2^-96) squared is 1 + 2^-95 + 2^-192: the last term is cut.
    multiword::multiply(product, fixed(1, 0, 0, 1), fixed(1, 0, 0, 1), words);
    EXPECT_EQ(product.w[0], 1u);
    EXPECT_EQ(product.w[3], 2u);
    // 1/3 = 0.5555... in hexadecimal, truncated.
    Fixed third;
    multiword::quotient(third, 1, 3, words);
    EXPECT_EQ(third.w[0], 0u);
    EXPECT_EQ(third.w[1], 0x55555555u);
    EXPECT_EQ(third.w[3], 0x55555555u);
    // 7 / 2 = 3.5
    multiword::quotient(third, 7, 2, words);
    EXPECT_EQ(third.w[0], 3u);
    EXPECT_EQ(third.w[1], 0x80000000u);
    Fixed two = fixed(2, 0, 0, 0);
    multiword::divide(two, 3, words);  // 2/3 = 0.aaaa...
    EXPECT_EQ(two.w[1], 0xaaaaaaaau);
    EXPECT_EQ(two.w[3], 0xaaaaaaaau);
    // Subtracting ulps must leave something: 5 - 6 and 5 - 5 are refused, 5 - 4 leaves 1.
    Fixed small = fixed(0, 0, 0, 5);
    EXPECT_FALSE(multiword::subtractUlps(small, 6, words));
    EXPECT_FALSE(multiword::subtractUlps(small, 5, words));
    EXPECT_EQ(small.w[3], 5u);
    EXPECT_TRUE(multiword::subtractUlps(small, 4, words));
    EXPECT_EQ(small.w[3], 1u);
    Fixed borrow = fixed(0, 1, 0, 0);  // 2^-32 - 1 ulp borrows across words
    EXPECT_TRUE(multiword::subtractUlps(borrow, 1, words));
    EXPECT_EQ(borrow.w[1], 0u);
    EXPECT_EQ(borrow.w[2], 0xffffffffu);
    EXPECT_EQ(borrow.w[3], 0xffffffffu);
}

}  // namespace
