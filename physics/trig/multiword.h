// Fixed-point numbers of many 32-bit words, in integer arithmetic only: the exact path of the
// library's atan2, cos and sin, taken for the rare arguments whose fast result lies too close
// to a rounding boundary to be decided. Integer arithmetic gives the same bits everywhere.
#ifndef PHYSICS_MULTIWORD_H
#define PHYSICS_MULTIWORD_H

#include <cstdint>

namespace multiword {

constexpr int maxWords = 67;  // 32 integer bits and 2112 fraction bits at most

// The value sum of w[i] * 2^(-32 i) over the first n words in use: w[0] holds the whole number,
// the others the fraction. An operation's n is the same for all its operands; one unit in the
// last place (ulp) is 2^(-32 (n - 1)). Stack-allocated, so that the exact path never
// allocates.
struct Fixed {
    std::uint32_t w[maxWords];
};

void setZero(Fixed& a, int n);
void setInteger(Fixed& a, std::uint32_t value, int n);
bool isZero(const Fixed& a, int n);
// a += b; a -= b (b at most a). Exact.
void add(Fixed& a, const Fixed& b, int n);
void subtract(Fixed& a, const Fixed& b, int n);
// a += ulps, a -= ulps units in the last place. subtractUlps returns false, leaving a
// unchanged, unless a is larger than that (so that a stays nonzero).
void addUlps(Fixed& a, std::uint32_t ulps, int n);
bool subtractUlps(Fixed& a, std::uint32_t ulps, int n);
// out = a * b, truncated: less than 1 ulp below the exact product (which must be below 2^32).
// out may not be a or b.
void multiply(Fixed& out, const Fixed& a, const Fixed& b, int n);
// a /= divisor, truncated: less than 1 ulp below.
void divide(Fixed& a, std::uint32_t divisor, int n);
// a /= 2^bits, truncated: less than 1 ulp below.
void shiftRight(Fixed& a, int bits, int n);
// numerator / denominator, truncated: less than 1 ulp below. The quotient must be below 2^32
// and the denominator below 2^62.
void quotient(Fixed& out, std::uint64_t numerator, std::uint64_t denominator, int n);
// a * 2^scale rounded to the nearest double, ties to even, subnormals included; a nonzero
// results and below 2^1024.
double roundToDouble(const Fixed& a, int scale, int n);
// pi, pi/2 or pi/4 (pi / 2^halvings) truncated to n words: less than 2 ulps below.
void setPi(Fixed& a, int halvings, int n);

}  // namespace multiword

#endif
