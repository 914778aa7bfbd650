// atan2.cpp once more, as the trig's fused variant (trig_variant.h): compiled for processors
// with FMA (physics/CMakeLists.txt) and called only on them.
#define ORV_TRIG_FUSED 1
#include "atan2.cpp"
