// The arithmetic exactly as written, whatever the build's flags: every double operation rounded
// once, to double, in the written order and grouping. That is what gives the physics the same
// bits in every build, so every physics source includes this header before anything else; it
// refuses the settings that would change the bits, and turns contraction into fused
// multiply-adds off for the rest of the file (also for the inline functions of the headers
// included after it, which is why it comes first).
#ifndef PHYSICS_EXACT_ARITHMETIC_H
#define PHYSICS_EXACT_ARITHMETIC_H

#include <cfloat>

// The settings that no pragma can undo everywhere are refused, each with why and what to do
// (one line each, as compilers print them).
// clang-format off
#if defined(__FAST_MATH__) || defined(_M_FP_FAST)
#error "OrvDynamics: fast-math (-ffast-math, -Ofast, -ffp-model=fast, /fp:fast) lets the compiler reorder, fuse and simplify the arithmetic, which changes the physics' results (and a library linked with it turns on flush-to-zero in the process that loads it); compile the physics sources without it"
#elif defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__
#error "OrvDynamics: -ffinite-math-only lets the compiler assume that no value is NaN or infinite, but a caller may give the physics such values and its results for them are part of its contract; compile the physics sources without it (or add -fno-finite-math-only)"
#elif defined(__ASSOCIATIVE_MATH__) || defined(__RECIPROCAL_MATH__) || defined(__NO_SIGNED_ZEROS__)
#error "OrvDynamics: -funsafe-math-optimizations, -fassociative-math, -freciprocal-math and -fno-signed-zeros let the compiler regroup the arithmetic, divide by multiplying and drop the sign of zero, which changes the physics' results; compile the physics sources without them"
#elif !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "OrvDynamics: double arithmetic must round to double at every operation (FLT_EVAL_METHOD 0), but this build keeps intermediates wider (x87 registers); on 32-bit x86 compile the physics sources with -msse2 -mfpmath=sse (MSVC: /arch:SSE2, the default)"
#endif
// clang-format on

// No contraction. clang honours the standard pragma, at its default and under
// -ffp-contract=on; its -ffp-contract=fast disregards every pragma by design, and nothing in the
// source can tell that it was given (docs/determinism.md says not to). gcc ignores the standard
// pragma and takes the option instead, for every function defined after this point, through
// link-time optimisation too (it does not inline such a function into code compiled
// otherwise). MSVC has two pragmas of its own.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#elif defined(_MSC_VER)
#pragma float_control(precise, on)
#pragma fp_contract(off)
#endif

#endif
