#include "mpfr_reference.h"

#include <mpfr.h>

namespace mpfr_reference {

namespace {

// Rounds as a double does: 53 bits, the exponent range of doubles (MPFR's exponents are one
// above the C library's), and subnormals.
struct DoubleRange {
    DoubleRange() {
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
    }
};

const DoubleRange doubleRange;

template <typename Evaluate>
double rounded(Evaluate evaluate) {
    mpfr_t result;
    mpfr_init2(result, 53);
    int ternary = evaluate(result);
    ternary = mpfr_subnormalize(result, ternary, MPFR_RNDN);
    const double value = mpfr_get_d(result, MPFR_RNDN);
    mpfr_clear(result);
    return value;
}

// A function of one double, as MPFR rounds it.
double ofOne(int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), double x) {
    return rounded([&](mpfr_t result) {
        mpfr_t mx;
        mpfr_init2(mx, 53);
        mpfr_set_d(mx, x, MPFR_RNDN);
        const int ternary = function(result, mx, MPFR_RNDN);
        mpfr_clear(mx);
        return ternary;
    });
}

}  // namespace

double atan2(double y, double x) {
    return rounded([&](mpfr_t result) {
        mpfr_t my, mx;
        mpfr_init2(my, 53);
        mpfr_init2(mx, 53);
        mpfr_set_d(my, y, MPFR_RNDN);
        mpfr_set_d(mx, x, MPFR_RNDN);
        const int ternary = mpfr_atan2(result, my, mx, MPFR_RNDN);
        mpfr_clear(my);
        mpfr_clear(mx);
        return ternary;
    });
}

double cos(double x) {
    return ofOne(mpfr_cos, x);
}

double sin(double x) {
    return ofOne(mpfr_sin, x);
}

}  // namespace mpfr_reference
