// The trig's sources with floating-point fast paths (sin_cos.cpp, sin_cos_near.cpp, atan2.cpp)
// are compiled as every other source and, on 64-bit x86, once more for processors with fused
// multiply-add (sin_cos_fused.cpp and its siblings, physics/CMakeLists.txt). Each compilation
// defines the functions of trig.h and the entries of trig_internals.h in a namespace of its
// own, a variant: trig::plain and trig_internal::plain, trig::fused and trig_internal::fused.
// trig.h's functions and trig_internals.h's entries call the variant chosen when the library
// loads (trig_variant.cpp). Both give the same bits: the fused one differs only in how
// double_double::twoProduct finds the exact error of a product.
#ifndef PHYSICS_TRIG_VARIANT_H
#define PHYSICS_TRIG_VARIANT_H

#include "trig.h"
#include "trig_internals.h"

// Where the fused variant is built: with the compilers whose __builtin_cpu_supports tells the
// processor's features, for 64-bit x86 (as physics/CMakeLists.txt compiles it).
#if (defined(__x86_64__) || defined(_M_X64)) && defined(__GNUC__)
#define ORV_TRIG_HAS_FUSED 1
#else
#define ORV_TRIG_HAS_FUSED 0
#endif

// The variant this compilation defines: the fused one where its wrapper asks for it.
#if defined(ORV_TRIG_FUSED)
#if !defined(__FMA__)
#error "OrvDynamics: the trig's fused variant must be compiled for processors with FMA (-mfma)"
#endif
#define ORV_TRIG_VARIANT fused
#else
#define ORV_TRIG_VARIANT plain
#endif

#define ORV_TRIG_DECLARED_VARIANT plain
#include "trig_variant_functions.h"
#undef ORV_TRIG_DECLARED_VARIANT
#if ORV_TRIG_HAS_FUSED
#define ORV_TRIG_DECLARED_VARIANT fused
#include "trig_variant_functions.h"
#undef ORV_TRIG_DECLARED_VARIANT
#endif

namespace trig_internal {

// Whether trig.h's functions and trig_internals.h's entries call the fused variant: on
// processors with FMA, from the library's load on.
bool fusedVariantChosen();
// Makes them call the fused variant (fused, where the processor has FMA; elsewhere the plain
// one stays) or the plain one, for the benchmarks that compare the two in one run; returns the
// previous choice. The library itself never calls it.
bool chooseFusedVariant(bool fused);

}  // namespace trig_internal

#endif
