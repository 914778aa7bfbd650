// The correctly rounded atan2, cos and sin of MPFR (correct by construction), to check the
// library's own against: MPFR rounds to 53 bits with the double's exponent range and
// subnormals.
#ifndef TESTS_PHYSICS_MPFR_REFERENCE_H
#define TESTS_PHYSICS_MPFR_REFERENCE_H

namespace mpfr_reference {

double atan2(double y, double x);
double cos(double x);
double sin(double x);

}  // namespace mpfr_reference

#endif
