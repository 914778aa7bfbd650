// The floating-point environment the library computes in, whatever the caller's: round to
// nearest, every exception masked, no flushing of subnormals. An export that computes holds a
// FloatEnvironment for the length of its work; its destructor puts back the caller's
// environment exactly, the caller's exception flags included, so that neither the library's
// own flags nor its settings leak out.
//
// x86 (32- and 64-bit): the SSE control and status register, MXCSR, which holds everything the
// library's arithmetic depends on (rounding, masks, flags, flush-to-zero, denormals-are-zero,
// none of which but the first three <fenv.h> can name), and the x87 control word and exception
// flags: the library does no arithmetic in x87 registers, but the 32-bit calling convention
// returns every double through one (a subnormal or signalling NaN then raises a flag or traps
// under the caller's masks), and the C runtime's ldexp and sqrt on Windows use them.
// Elsewhere: <fenv.h>'s whole environment, set to FE_DFL_ENV, which on the targets the library
// is built for (aarch64, s390x, ppc64, armhf, riscv64) also clears flush-to-zero.
//
// The work itself must not be inlined into the function that holds the environment: the
// compiler does not know that arithmetic depends on it and may move an operation across the
// switch. A call to a function marked ORV_NO_INLINE is a fence it cannot move work across.
#ifndef PHYSICS_FLOAT_ENVIRONMENT_H
#define PHYSICS_FLOAT_ENVIRONMENT_H

#include <cstdint>

#if defined(__i386__) || defined(__x86_64__) || defined(_M_IX86) || defined(_M_X64)
#define ORV_FLOAT_ENVIRONMENT_X86 1
#else
#include <cfenv>
#endif

#if defined(__GNUC__)
#define ORV_NO_INLINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define ORV_NO_INLINE __declspec(noinline)
#else
#define ORV_NO_INLINE
#endif

class FloatEnvironment {
public:
    FloatEnvironment();
    ~FloatEnvironment();
    FloatEnvironment(const FloatEnvironment&) = delete;
    FloatEnvironment& operator=(const FloatEnvironment&) = delete;

private:
#if defined(ORV_FLOAT_ENVIRONMENT_X86)
    std::uint32_t callerMxcsr_;
    std::uint16_t callerX87Control_;
    std::uint16_t callerX87Status_;
#else
    std::fenv_t caller_;
#endif
};

#endif
