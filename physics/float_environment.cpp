#include "exact_arithmetic.h"

#include "float_environment.h"

#if defined(ORV_FLOAT_ENVIRONMENT_X86)

#include <xmmintrin.h>

namespace {

// Every exception masked (invalid, denormal operand, divide by zero, overflow, underflow,
// inexact), round to nearest, flush-to-zero and denormals-are-zero off, no flag raised.
constexpr std::uint32_t libraryMxcsr = 0x1f80;
// Every exception masked, round to nearest, 64-bit precision: what FNINIT gives. The library's
// x87 work (loading and storing doubles, scaling by a power of two) is exact at any precision.
constexpr std::uint16_t libraryX87Control = 0x037f;
// The x87 status word's exception flags, stack fault and error summary, and its busy bit,
// which mirrors the summary.
constexpr std::uint16_t x87ExceptionState = 0x80ff;

#if defined(__GNUC__)
#define ORV_HAS_X87_ACCESS 1

std::uint16_t x87Control() {
    std::uint16_t word;
    __asm__ volatile("fnstcw %0" : "=m"(word) : : "memory");
    return word;
}

void setX87Control(std::uint16_t word) {
    __asm__ volatile("fldcw %0" : : "m"(word) : "memory");
}

std::uint16_t x87Status() {
    std::uint16_t word;
    __asm__ volatile("fnstsw %0" : "=m"(word) : : "memory");
    return word;
}

// The x87 environment as FNSTENV stores it in 32-bit form (also in 64-bit mode): control,
// status and tag words each in a 32-bit slot, then the last instruction and operand pointers.
struct X87Environment {
    std::uint32_t control;
    std::uint32_t status;
    std::uint32_t rest[5];
};

// Puts back the caller's control word and exception state when the library's work raised an
// x87 flag, which only loading the whole environment can clear. Rare: a subnormal or
// signalling NaN returned in an x87 register, or an x87 library routine that raised one.
void restoreX87(std::uint16_t control, std::uint16_t status) {
    X87Environment environment;
    __asm__ volatile("fnstenv %0" : "=m"(environment) : : "memory");
    environment.control = (environment.control & 0xffff0000u) | control;
    environment.status =
        (environment.status & ~std::uint32_t{x87ExceptionState}) | (status & x87ExceptionState);
    __asm__ volatile("fldenv %0" : : "m"(environment) : "memory");
}
#endif

}  // namespace

FloatEnvironment::FloatEnvironment() {
    callerMxcsr_ = _mm_getcsr();
    _mm_setcsr(libraryMxcsr);
#if defined(ORV_HAS_X87_ACCESS)
    callerX87Control_ = x87Control();
    callerX87Status_ = x87Status();
    setX87Control(libraryX87Control);
#else
    callerX87Control_ = 0;
    callerX87Status_ = 0;
#endif
}

FloatEnvironment::~FloatEnvironment() {
#if defined(ORV_HAS_X87_ACCESS)
    if (((x87Status() ^ callerX87Status_) & x87ExceptionState) != 0) {
        restoreX87(callerX87Control_, callerX87Status_);
    } else {
        setX87Control(callerX87Control_);
    }
#endif
    _mm_setcsr(callerMxcsr_);
}

#else

// FE_DFL_ENV: round to nearest, no exception enabled, no flag raised, and on every target the
// library is built for, no flushing of subnormals.
FloatEnvironment::FloatEnvironment() {
    std::fegetenv(&caller_);
    std::fesetenv(FE_DFL_ENV);
}

FloatEnvironment::~FloatEnvironment() {
    std::fesetenv(&caller_);
}

#endif
