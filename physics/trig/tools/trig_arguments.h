// Arguments for checking atan2, cos and sin against MPFR, from a seeded generator so that a
// run can be repeated: every binade, dense in [-pi, pi], the angles the step passes, and for
// atan2 pairs near the axes and the diagonals and with huge exponent differences; and, in
// order, the doubles next to odd multiples of pi/4.
#ifndef TESTS_PHYSICS_TRIG_ARGUMENTS_H
#define TESTS_PHYSICS_TRIG_ARGUMENTS_H

#include <cstdint>
#include <functional>
#include <random>

struct TrigPair {
    double y;
    double x;
};

class TrigArguments {
public:
    explicit TrigArguments(std::uint64_t seed) : random_(seed) {}

    // Random sign, exponent and mantissa: every binade equally, subnormals included.
    double anyBinade();
    // Uniform in [-pi - 2^-50, pi + 2^-50].
    double withinPi();
    // Within a few ulps of k pi/2 for k up to 2^21, mostly small: where the reduction cancels
    // the most and the result is tiny or next to 1.
    double nearHalfPiMultiple();
    // An angle from atan2 of a random vector of the step's sizes, through the step's degree
    // round trip (3.14 standing for pi): the arguments the step gives cos and sin.
    double stepAngle();
    // The k-th of the pair families for atan2, k taken modulo their number.
    TrigPair pair(std::uint64_t k);

private:
    std::uint64_t bits() { return random_(); }
    double uniform(double low, double high);
    std::mt19937_64 random_;
};

// Calls visit(x) for the five doubles nearest j pi/4, for every stride-th odd j with
// 2^12 <= j pi/4 < 1.5 * 2^20 (about a million j): where |x| 2/pi lies next to a half-integer, so
// that its product in double can round across it and the fast path's reduction of sin and cos
// takes the neighbouring k (below 2^12 the product is never that far off).
void visitNextToOddQuarterPiMultiples(std::int64_t stride, const std::function<void(double)>& visit);

#endif
