// atan2(y, x) for x > 0 and |y| far below x, where the result is y/x rounded (atanOfTinyQuotient):
// over the whole subnormal range of results and the normal ones up to the fast path's exponent
// gap, against MPFR rounded to 53 bits with subnormals (mpfr_subnormalize). The quotients that
// decide it: exact midpoints between two subnormals, which round toward zero and which the
// exact path decides only where its last precision shows t^3/3 (most it never does); the pairs
// nearest a midpoint that are not at it (2^-107 of the result), which round as the quotient
// does; their neighbours; random ones. Wherever the exact path decides it gives the same value
// (every pair not at a midpoint at its first precision), so the rule changes no result that was
// correctly rounded before.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <mpfr.h>

#include "mpfr_reference.h"
#include "trig.h"
#include "trig_internals.h"

namespace {

constexpr double tiniest = 0x1p-1074;

bool same(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string hex(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

std::string call(double y, double x) {
    return "atan2(" + hex(y) + ", " + hex(x) + ")";
}

// |v| = odd 2^exponent, odd an odd whole number.
struct OddPart {
    std::uint64_t odd;
    int exponent;
};

OddPart oddPart(double v) {
    int e = 0;
    std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(std::fabs(std::frexp(v, &e)), 53));
    e -= 53;
    while ((m & 1) == 0) {
        m >>= 1;
        ++e;
    }
    return {m, e};
}

// Whether y/x (both positive) is exactly a midpoint between two doubles below 2^-1021, odd
// 2^-1075: with y and x odd parts a 2^i and b 2^j, a/b must be a whole number (then odd) and
// i - j must be -1075.
bool atSubnormalMidpoint(double y, double x) {
    const OddPart a = oddPart(y);
    const OddPart b = oddPart(x);
    return a.odd % b.odd == 0 && a.exponent - b.exponent == -1075;
}

enum class Kind { midpoint, nearest, neighbour, random };

struct TinyPair {
    double y, x;
    Kind kind;
};

// The pair (a, b) of whole numbers below 2^53 with m b + sign = a 2^bits, for m odd of `bits`
// bits: a 2^bits / b lies 1 / (m b) of itself from m, about as near as a quotient of doubles
// comes to a midpoint without meeting it ((0, 0) where the b drawn gives none).
struct Approach {
    double a, b;
};

Approach nearest(std::uint64_t m, int bits, int sign, std::mt19937_64& random) {
    // b = -sign / m modulo 2^bits (Newton's iteration for the inverse of an odd number, each
    // step doubling the bits right), plus a random multiple of 2^bits below 2^53.
    std::uint64_t inverse = m;  // right to 3 bits
    for (int i = 0; i < 5; ++i) {
        inverse *= 2 - m * inverse;
    }
    std::uint64_t b = (sign > 0 ? std::uint64_t(0) - inverse : inverse) & ((std::uint64_t(1) << bits) - 1);
    if (bits < 53) {
        b |= (random() % (std::uint64_t(1) << (53 - bits))) << bits;
    }
    if (b == 0 || b >= (std::uint64_t(1) << 53)) {
        return {0, 0};
    }
    // (m b + sign) / 2^bits, exact in 128 bits.
    mpfr_t a;
    mpfr_init2(a, 128);
    mpfr_set_d(a, static_cast<double>(m >> 32), MPFR_RNDN);  // m may have 54 bits
    mpfr_mul_2ui(a, a, 32, MPFR_RNDN);
    mpfr_add_d(a, a, static_cast<double>(m & 0xffffffffu), MPFR_RNDN);
    mpfr_mul_d(a, a, static_cast<double>(b), MPFR_RNDN);
    mpfr_add_si(a, a, sign, MPFR_RNDN);
    mpfr_div_2ui(a, a, static_cast<unsigned long>(bits), MPFR_RNDN);
    EXPECT_TRUE(mpfr_integer_p(a)) << "m b + sign is not a multiple of 2^bits for m = " << m;
    const double whole = mpfr_get_d(a, MPFR_RNDN);
    mpfr_clear(a);
    return whole >= 1 && whole < 0x1p53 ? Approach{whole, static_cast<double>(b)} : Approach{0, 0};
}

// m odd with `bits` bits: the smallest, the largest, random ones.
std::uint64_t oddOfLength(int bits, int i, std::mt19937_64& random) {
    const std::uint64_t top = std::uint64_t(1) << (bits - 1);
    if (bits == 1) {
        return 1;
    }
    if (i == 0) {
        return top | 1;
    }
    if (i == 1) {
        return top | (top - 1);
    }
    return top | (random() & (top - 1)) | 1;
}

// For every weight 2^s of a midpoint m 2^s (m odd) from the subnormals' 2^-1075 up to 2^-955
// (normal results, m of 54 bits): the midpoint as quotients of a power of two and of an odd x,
// its neighbours, and the nearest quotients from either side; then random subnormal y over x
// of the step's sizes and more.
std::vector<TinyPair> tinyQuotients() {
    std::mt19937_64 random(30);
    std::vector<TinyPair> pairs;
    const auto add = [&](double y, double x, Kind kind) {
        if (y > 0 && std::isfinite(x)) {
            pairs.push_back({y, x, kind});
        }
    };
    const int xExponents[] = {1, 3, 60, 500, 960};
    for (int bits = 1; bits <= 54; ++bits) {
        const int highest = bits == 54 ? -955 : -1075;
        for (int s = -1075; s <= highest; s += 8) {
            for (int i = 0; i < 12; ++i) {
                const std::uint64_t m = oddOfLength(bits, i, random);
                const int e = xExponents[i % 5];
                const double x = std::ldexp(1.0, e);
                if (bits <= 53) {  // a 54-bit m is no quotient of doubles
                    const double y = std::ldexp(static_cast<double>(m), s + e);
                    add(y, x, Kind::midpoint);
                    const std::uint64_t d = 2 * (random() % 1000) + 3;
                    if (m < (std::uint64_t(1) << 53) / d) {
                        add(std::ldexp(static_cast<double>(m * d), s + e), static_cast<double>(d) * x,
                            Kind::midpoint);
                    }
                    add(std::nextafter(y, 0.0), x, Kind::neighbour);
                    add(std::nextafter(y, 1.0), x, Kind::neighbour);
                    add(y, std::nextafter(x, 0.0), Kind::neighbour);
                    add(y, std::nextafter(x, 1e300), Kind::neighbour);
                }
                for (const int sign : {1, -1}) {
                    const Approach p = nearest(m, bits, sign, random);
                    if (p.a != 0) {
                        add(std::ldexp(p.a, s + bits + e), p.b * x, Kind::nearest);
                    }
                }
            }
        }
    }
    for (int i = 0; i < 4000; ++i) {
        const int shift = 11 + static_cast<int>(random() % 52);
        const double y = std::ldexp(static_cast<double>(random() >> shift), -1074);
        const int e = 1 + static_cast<int>(random() % 64);
        const double x = std::ldexp(1.0 + static_cast<double>(random() >> 11) * 0x1p-53, e);
        add(y, x, Kind::random);
        add(y, std::round(x), Kind::random);
    }
    return pairs;
}

// By hand: where the quotient is the midpoint between two subnormals, atan lies just below it
// and rounds toward zero (not to even: 3/2 gives 1, 7/2 gives 3); just off it, as the quotient.
TEST(TrigTinyQuotients, MidpointsRoundTowardZeroAndTheRestAsTheQuotient) {
    const struct {
        double y, x, expected;
    } cases[] = {
        {3 * tiniest, 2.0, tiniest},                              // 1.5 ulps of the smallest subnormal
        {-3 * tiniest, 2.0, -tiniest},                            //
        {7 * tiniest, 2.0, 3 * tiniest},                          // 3.5
        {1402794 * tiniest, 12.0, 116899 * tiniest},              // 116899.5
        {tiniest, 2.0, +0.0},                                     // half the smallest subnormal
        {-tiniest, 2.0, -0.0},                                    //
        {0x0.fffffffffffffp-1022, 2.0, 0x0.7ffffffffffffp-1022},  // 2^51 - 0.5
        {0x1.0000000000003p-1021, 4.0, 0x0.8000000000001p-1022},  // 2^51 + 1.5, y normal
        {0x1.8p-1000, 0x1p74, tiniest},                           // 1.5
        {0x1.8000000000001p-1000, 0x1p74, 2 * tiniest},           // 1.5 + 2^-52
        {0x1.7ffffffffffffp-1000, 0x1p74, tiniest},               // 1.5 - 2^-52
        {0x1p-1000, 0x1.8p60, 10923 * tiniest},                   // 10922.67
        {0x1.0000000000001p-1021, 2.0, 0x1.0000000000001p-1022},  // a normal result, exact
        {0x1p-1000, 0x1p-99, 0x1p-901},                           // the smallest gap this rule takes
    };
    for (const auto& c : cases) {
        const double got = trig::atan2(c.y, c.x);
        EXPECT_TRUE(same(got, c.expected))
            << call(c.y, c.x) << " gave " << hex(got) << " for " << hex(c.expected);
        EXPECT_TRUE(same(trig::atan2WithError(c.y, c.x).angle, c.expected))
            << "atan2WithError" << call(c.y, c.x).substr(5);
    }
}

TEST(TrigTinyQuotients, MatchMpfrOverTheWholeSubnormalRange) {
    int failures = 0, counts[4] = {}, undecided = 0;
    const auto fail = [&](const std::string& what) {
        if (++failures <= 20) {
            ADD_FAILURE() << what;
        }
    };
    for (const TinyPair& pair : tinyQuotients()) {
        const double y = pair.y, x = pair.x;
        const bool midpoint = atSubnormalMidpoint(y, x);
        if (midpoint != (pair.kind == Kind::midpoint) && pair.kind != Kind::random) {
            fail(call(y, x) + ": drawn as the wrong kind");
        }
        ++counts[static_cast<int>(pair.kind)];
        for (const double sy : {y, -y}) {
            const double expected = mpfr_reference::atan2(sy, x);
            const double got = trig::atan2(sy, x);
            if (!same(got, expected)) {
                fail(call(sy, x) + " gave " + hex(got) + ", MPFR " + hex(expected) +
                     (midpoint ? " (a midpoint)" : ""));
            }
        }
        // The exact path on the same pair, where it decides, gives the same value: anywhere but
        // at a midpoint at its first precision; at a midpoint at most once t^3/3 shows at its
        // last (exponents up to about 1047 apart), and for the rest never.
        int decidedAt = 0;
        for (const int words : trig_internal::exactPathWords) {
            const trig_internal::ExactPath p = trig_internal::atan2ExactPath(y, x, words);
            if (p.decided) {
                decidedAt = words;
                if (!same(p.result, trig::atan2(y, x))) {
                    fail(call(y, x) + ": the exact path decided " + hex(p.result));
                }
                break;
            }
        }
        if (!midpoint && decidedAt != trig_internal::exactPathWords[0]) {
            fail(call(y, x) + ": not decided at the exact path's first precision");
        }
        undecided += midpoint && decidedAt == 0;
    }
    std::printf(
        "tiny quotients: %d midpoints (%d that no precision decides), %d nearest them, %d neighbours, "
        "%d random\n",
        counts[0], undecided, counts[1], counts[2], counts[3]);
    EXPECT_EQ(failures, 0);
    EXPECT_GE(counts[static_cast<int>(Kind::midpoint)], 53 * 12);
    EXPECT_GE(counts[static_cast<int>(Kind::nearest)], 54 * 12);
    EXPECT_GE(2 * undecided, counts[static_cast<int>(Kind::midpoint)]);
}

}  // namespace
