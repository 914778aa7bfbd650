// A caller's floating-point environment, as a test sets and reads it back: on x86 the SSE
// control and status register (MXCSR) and the x87 control word and exception flags, written
// bit by bit, the same way on Linux and Windows; elsewhere the <fenv.h> environment. And the
// six exports wrapped so that each call is made in a chosen environment and the environment
// found after it is compared with the one it was made in, while the test's own arithmetic runs
// in the environment the process started with.
#ifndef TESTS_PHYSICS_CALLER_ENVIRONMENT_H
#define TESTS_PHYSICS_CALLER_ENVIRONMENT_H

#include <cstdint>
#include <string>
#include <vector>

#include "physics_api.h"

#if defined(__i386__) || defined(__x86_64__)
#define TESTS_ENVIRONMENT_X86 1
#else
#include <cfenv>
#endif

struct FloatSettings {
#if defined(TESTS_ENVIRONMENT_X86)
    std::uint32_t mxcsr;       // whole register: flags, masks, rounding, FTZ, DAZ
    std::uint16_t x87Control;  // whole control word: masks, precision, rounding
    std::uint16_t x87Flags;    // the six exception flags and the stack fault
#else
    std::fenv_t environment;
#endif
};

FloatSettings currentSettings();
void applySettings(const FloatSettings& settings);
bool sameSettings(const FloatSettings& a, const FloatSettings& b);
std::string describe(const FloatSettings& settings);

struct NamedSettings {
    std::string name;
    FloatSettings settings;
};

// Each rounding mode, flush-to-zero and denormals-are-zero, each exception unmasked, the x87
// precisions, flags the caller had already raised, and all of the hostile ones at once; each
// made from the given settings by changing only what its name says.
std::vector<NamedSettings> callerEnvironments(const FloatSettings& start);

// Directed rounding, every exception unmasked, flush-to-zero and denormals-are-zero, 24-bit x87
// precision: every setting that could change a result or trap, together.
FloatSettings hostileSettings(const FloatSettings& start);

// Whether the settings a test applies are the processor's: not under valgrind, which emulates
// the floating-point unit without flush-to-zero, unmasked exceptions or x87 precision control.
bool settingsAreHonoured();
constexpr const char* settingsNotHonoured =
    "the processor's floating-point controls are emulated here (valgrind) without the settings this test "
    "sets";

// Whether reading a subnormal value back traps in these settings: on 32-bit x86 the calling
// convention passes every returned double through an x87 register, which raises the
// denormal-operand exception on loading it and underflow on storing it, whoever the callee.
bool subnormalReturnsTrap(const FloatSettings& settings);

// What the wrapped exports saw: how many calls, how many left a different environment behind,
// and the first such call.
struct EnvironmentRecord {
    long calls = 0;
    long changed = 0;
    std::string first;
};

// The exports of api, each called in settings; the test's own code runs in outside between
// calls. One wrapping at a time per process.
PhysicsApi inEnvironment(const PhysicsApi& api, const FloatSettings& settings, const FloatSettings& outside);
const EnvironmentRecord& environmentRecord();

#endif
