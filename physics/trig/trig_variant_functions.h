// The functions of one variant (trig_variant.h), in the namespaces trig::V and
// trig_internal::V for V the name ORV_TRIG_DECLARED_VARIANT gives: trig.h's functions and
// trig_internals.h's entries, which say what each does. Included once for each variant, by
// trig_variant.h only.
namespace trig {
namespace ORV_TRIG_DECLARED_VARIANT {

double atan2(double y, double x);
double cos(double x);
double sin(double x);
SinCos sinCos(double x);
Atan2WithError atan2WithError(double y, double x);
SinCos sinCosNear(double x, double dx, double dy, const Atan2WithError& angleOfD);

}  // namespace ORV_TRIG_DECLARED_VARIANT
}  // namespace trig

namespace trig_internal {
namespace ORV_TRIG_DECLARED_VARIANT {

FastPath sinFastPath(double x);
FastPath cosFastPath(double x);
FastPath atan2FastPath(double y, double x);
SinCosReduction sinCosReduction(double x);
NearPath sinCosNearPath(double x, double dx, double dy, const trig::Atan2WithError& angleOfD);
ExactPath sinExactPath(double x, int words);
ExactPath cosExactPath(double x, int words);
ExactPath atan2ExactPath(double y, double x, int words);

}  // namespace ORV_TRIG_DECLARED_VARIANT
}  // namespace trig_internal
