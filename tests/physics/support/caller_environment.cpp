/*
 * Builds floating-point environments to call the physics in, and wraps a table of its functions so
 * that each call runs in one of them. A wrapper applies the inside settings with enter(), forwards
 * the call, and lets leave() read the settings back, switch to the outside ones and count a
 * difference. The wrappers share that state in file-level variables, so inEnvironment must run
 * before any of them. On x86 the settings are register images edited bit by bit; elsewhere they
 * are an opaque fenv_t that can be changed and inspected only by installing it for a moment.
 */
#include "caller_environment.h"

#include <cstdio>
#include <cstring>

#if defined(TESTS_ENVIRONMENT_X86)
#include <xmmintrin.h>
#endif

namespace {

#if defined(TESTS_ENVIRONMENT_X86)

// MXCSR: flags in bits 0-5 (invalid, denormal, divide by zero, overflow, underflow, inexact),
// denormals-are-zero in 6, masks in 7-12 in the flags' order, rounding in 13-14, flush-to-zero
// in 15. The x87 control word: masks in 0-5, precision in 8-9, rounding in 10-11.
constexpr std::uint32_t mxcsrFlags = 0x3f;
constexpr std::uint32_t daz = 1u << 6;
constexpr int mxcsrMaskShift = 7;
constexpr std::uint32_t mxcsrRounding = 3u << 13;
constexpr std::uint32_t ftz = 1u << 15;
constexpr std::uint16_t x87Precision = 3u << 8;
constexpr std::uint16_t x87Rounding = 3u << 10;
constexpr std::uint16_t x87FlagsAndStackFault = 0x7f;

struct Exception {
    const char* name;
    int bit;  // the same in both units
};
// The bit numbers index the flags and the x87 masks directly; the MXCSR masks sit mxcsrMaskShift
// higher, so overflow is bit 3 in the x87 control word and bit 10 in MXCSR.
constexpr Exception exceptions[] = {{"invalid", 0},  {"denormal operand", 1}, {"divide by zero", 2},
                                    {"overflow", 3}, {"underflow", 4},        {"inexact", 5}};

// Rounding control, the same encoding in both units: 0 nearest, 1 down, 2 up, 3 toward zero.
struct Rounding {
    const char* name;
    unsigned code;
};
constexpr Rounding roundings[] = {{"downward", 1}, {"upward", 2}, {"toward zero", 3}};

// The x87 environment as FNSTENV stores it: control, status and tag words in 32-bit slots,
// then the instruction and operand pointers.
struct X87Environment {
    std::uint32_t control;
    std::uint32_t status;
    std::uint32_t rest[5];
};

// The old field is cleared before the new code goes in, as OR alone would mix two modes. With code
// 2, MXCSR 0x1f80 becomes 0x5f80 and x87 control 0x037f becomes 0x0b7f.
FloatSettings withRounding(FloatSettings s, unsigned code) {
    s.mxcsr = (s.mxcsr & ~mxcsrRounding) | (code << 13);
    s.x87Control = static_cast<std::uint16_t>((s.x87Control & ~x87Rounding) | (code << 10));
    return s;
}

// A set mask bit suppresses the trap, so unmasking clears it in both units. For underflow, bit 4,
// MXCSR 0x1f80 becomes 0x1780 and x87 control 0x037f becomes 0x036f.
FloatSettings unmasked(FloatSettings s, int bit) {
    s.mxcsr &= ~(1u << (mxcsrMaskShift + bit));
    s.x87Control = static_cast<std::uint16_t>(s.x87Control & ~(1u << bit));
    return s;
}

// Only the x87 unit has a precision field, so MXCSR stays as it was. Code 2 turns control 0x037f
// into 0x027f.
FloatSettings withPrecision(FloatSettings s, unsigned code) {
    s.x87Control = static_cast<std::uint16_t>((s.x87Control & ~x87Precision) | (code << 8));
    return s;
}

#endif

}  // namespace

#if defined(TESTS_ENVIRONMENT_X86)

FloatSettings currentSettings() {
    FloatSettings s;
    s.mxcsr = _mm_getcsr();
    std::uint16_t control, status;
    // The no-wait forms read the words without first checking for a pending x87 exception, so
    // reading the settings does not itself trap.
    __asm__ volatile("fnstcw %0" : "=m"(control) : : "memory");
    __asm__ volatile("fnstsw %0" : "=m"(status) : : "memory");
    s.x87Control = control;
    // The condition codes, stack top and summary bits are dropped: they change with ordinary x87
    // use and would make equal settings compare unequal.
    s.x87Flags = static_cast<std::uint16_t>(status & x87FlagsAndStackFault);
    return s;
}

void applySettings(const FloatSettings& s) {
    X87Environment environment;
    // No instruction loads the x87 status word alone, so the whole environment is stored, edited
    // and loaded back. That keeps the tag word, the stack top and the pointers. FNSTENV also masks
    // every x87 exception, which the load below undoes.
    __asm__ volatile("fnstenv %0" : "=m"(environment) : : "memory");
    environment.control = (environment.control & 0xffff0000u) | s.x87Control;
    // The error summary and busy bits follow the flags that are unmasked, as the unit keeps them.
    const std::uint16_t pending = s.x87Flags & ~s.x87Control & 0x3f;
    // Bits 7 and 15. Flag 0x04 with control 0x037b is pending and sets both; with control 0x037f
    // it is masked and sets neither.
    const std::uint32_t summary = pending != 0 ? 0x8080u : 0u;
    // 0x80ff covers the flags, the stack fault, the summary and the busy bit; bits 8 to 14, with
    // the condition codes and stack top, survive.
    environment.status = (environment.status & ~std::uint32_t{0x80ff}) | s.x87Flags | summary;
    __asm__ volatile("fldenv %0" : : "m"(environment) : "memory");
    _mm_setcsr(s.mxcsr);
}

bool sameSettings(const FloatSettings& a, const FloatSettings& b) {
    return a.mxcsr == b.mxcsr && a.x87Control == b.x87Control && a.x87Flags == b.x87Flags;
}

std::string describe(const FloatSettings& s) {
    char text[96];
    std::snprintf(text, sizeof text, "MXCSR 0x%04x, x87 control 0x%04x, x87 flags 0x%02x", unsigned(s.mxcsr),
                  unsigned(s.x87Control), unsigned(s.x87Flags));
    return text;
}

std::vector<NamedSettings> callerEnvironments(const FloatSettings& start) {
    std::vector<NamedSettings> all;
    for (const Rounding& r : roundings) {
        all.push_back({std::string("rounding ") + r.name, withRounding(start, r.code)});
    }
    FloatSettings s = start;
    s.mxcsr |= ftz;
    all.push_back({"flush to zero", s});
    s = start;
    s.mxcsr |= daz;
    all.push_back({"denormals are zero", s});
    // s still carries denormals-are-zero from the entry before, so adding flush-to-zero gives
    // both.
    s.mxcsr |= ftz;
    all.push_back({"flush to zero and denormals are zero", s});
    for (const Exception& e : exceptions) {
        all.push_back({std::string(e.name) + " unmasked", unmasked(start, e.bit)});
    }
    const struct {
        const char* name;
        unsigned code;
    } precisions[] = {
        {"x87 precision 24 bits", 0}, {"x87 precision 53 bits", 2}, {"x87 precision 64 bits", 3}};
    for (const auto& p : precisions) {
        all.push_back({p.name, withPrecision(start, p.code)});
    }
    s = start;
    // The masks are left as start has them, so the entry's name holds only for a start that masks
    // every exception.
    s.mxcsr |= mxcsrFlags;
    s.x87Flags = 0x3f;
    all.push_back({"every flag already raised, every exception masked", s});
    all.push_back({"everything hostile at once", hostileSettings(start)});
    return all;
}

FloatSettings hostileSettings(const FloatSettings& start) {
    // From MXCSR 0x1f80 and x87 control 0x037f the result is 0xc040 and 0x0840: rounding up,
    // 24-bit precision, no masks, both flush bits.
    FloatSettings s = withPrecision(withRounding(start, 2), 0);
    for (const Exception& e : exceptions) {
        s = unmasked(s, e.bit);
    }
    s.mxcsr = (s.mxcsr & ~mxcsrFlags) | ftz | daz;
    // A flag left raised with its mask cleared would be a pending exception, and the next x87
    // instruction that checks for one would trap before the physics did anything.
    s.x87Flags = 0;
    return s;
}

#else

FloatSettings currentSettings() {
    FloatSettings s;
    std::fegetenv(&s.environment);
    return s;
}

void applySettings(const FloatSettings& s) {
    std::fesetenv(&s.environment);
}

namespace {

// What a caller can observe of an environment: fenv_t may hold padding and unused words (on
// s390x, one of each), so two environments are compared by these, not by their bytes.
struct Observed {
    int rounding;
    int flags;
    int traps;  // the exceptions unmasked, where the C library can say
};

// The <fenv.h> queries see only the current environment, so s is installed for the queries and the
// previous one put back. Without glibc traps stays 0, and a difference in unmasked exceptions goes
// unnoticed.
Observed observe(const FloatSettings& s) {
    std::fenv_t current;
    std::fegetenv(&current);
    std::fesetenv(&s.environment);
    Observed o{std::fegetround(), std::fetestexcept(FE_ALL_EXCEPT), 0};
#if defined(__GLIBC__)
    o.traps = fegetexcept();
#endif
    std::fesetenv(&current);
    return o;
}

}  // namespace

bool sameSettings(const FloatSettings& a, const FloatSettings& b) {
    const Observed x = observe(a);
    const Observed y = observe(b);
    return x.rounding == y.rounding && x.flags == y.flags && x.traps == y.traps;
}

std::string describe(const FloatSettings& s) {
    const Observed o = observe(s);
    char text[96];
    std::snprintf(text, sizeof text, "rounding %#x, flags %#x, unmasked %#x",
                  static_cast<unsigned>(o.rounding), static_cast<unsigned>(o.flags),
                  static_cast<unsigned>(o.traps));
    return text;
}

namespace {

// The settings made by changing the current environment, then read back; the start is put back.
template <typename Change>
FloatSettings madeBy(const FloatSettings& start, Change change) {
    // Applied first so that the change starts from start, and again at the end so that it does not
    // leak. The thread is left in start, whatever it was in before the call.
    applySettings(start);
    change();
    const FloatSettings s = currentSettings();
    applySettings(start);
    return s;
}

}  // namespace

std::vector<NamedSettings> callerEnvironments(const FloatSettings& start) {
    std::vector<NamedSettings> all;
    const struct {
        const char* name;
        int mode;
    } roundings[] = {{"downward", FE_DOWNWARD}, {"upward", FE_UPWARD}, {"toward zero", FE_TOWARDZERO}};
    for (const auto& r : roundings) {
        all.push_back({std::string("rounding ") + r.name, madeBy(start, [&] { std::fesetround(r.mode); })});
    }
#if defined(__GLIBC__)
    // Where the processor cannot trap (most ARM cores, for one), there is nothing to unmask.
    const struct {
        const char* name;
        int flag;
    } exceptions[] = {{"invalid", FE_INVALID},
                      {"divide by zero", FE_DIVBYZERO},
                      {"overflow", FE_OVERFLOW},
                      {"underflow", FE_UNDERFLOW},
                      {"inexact", FE_INEXACT}};
    for (const auto& e : exceptions) {
        bool trapping = false;
        // feenableexcept returns -1 when it cannot enable the trap; the entry is then left out,
        // since its settings would not match its name.
        const FloatSettings s = madeBy(start, [&] { trapping = feenableexcept(e.flag) != -1; });
        if (trapping) all.push_back({std::string(e.name) + " unmasked", s});
    }
#endif
    // Raising a flag whose exception is unmasked can trap, so start must have them masked.
    all.push_back({"every flag already raised, every exception masked",
                   madeBy(start, [] { std::feraiseexcept(FE_ALL_EXCEPT); })});
    all.push_back({"everything hostile at once", hostileSettings(start)});
    return all;
}

FloatSettings hostileSettings(const FloatSettings& start) {
    return madeBy(start, [] {
        std::fesetround(FE_UPWARD);
#if defined(__GLIBC__)
        feenableexcept(FE_ALL_EXCEPT);
#endif
    });
}

#endif

bool settingsAreHonoured() {
#if defined(TESTS_ENVIRONMENT_X86)
    // Flush-to-zero as the probe: a processor makes half the least normal double 0 with it set;
    // valgrind's emulation keeps the subnormal (nor does it keep unmasked exceptions or the x87
    // precision).
    const FloatSettings start = currentSettings();
    FloatSettings flushing = start;
    flushing.mxcsr |= ftz;
    applySettings(flushing);
    // volatile keeps the compiler from folding the product, which has to be computed at run time
    // with flush-to-zero set. The exact result, 2^-1023, is subnormal.
    volatile double leastNormal = 0x1p-1022;
    const double half = leastNormal * 0.5;
    // This also takes back the flags that the probe raised.
    applySettings(start);
    return half == 0.0;
#else
    return true;
#endif
}

bool subnormalReturnsTrap(const FloatSettings& settings) {
#if defined(__i386__)
    constexpr std::uint16_t denormalAndUnderflowMasks = (1u << 1) | (1u << 4);
    // True when either mask is clear: control 0x037f keeps both and gives false, 0x036f has
    // underflow unmasked and gives true.
    return (settings.x87Control & denormalAndUnderflowMasks) != denormalAndUnderflowMasks;
#else
    (void)settings;
    return false;
#endif
}

namespace {

// The exports are plain function pointers with no room for a context, so the wrappers find their
// target and settings here. The table is not owned and must outlive the wrapping.
const PhysicsApi* wrapped = nullptr;
FloatSettings inside;
FloatSettings outsideSettings;
EnvironmentRecord record;

void enter() {
    applySettings(inside);
}

void leave(const char* name) {
    // Read before anything else can raise a flag. The outside settings then go in before the
    // comparison and the string building, which could otherwise round differently or trap.
    FloatSettings after = currentSettings();
#if defined(__i386__)
    // The returned double's load into the x87 register, which the calling convention makes,
    // raises denormal-operand for a subnormal: the one flag a read may raise there.
    if (std::strcmp(name, "orvPhysicsGet") == 0 || std::strcmp(name, "orvPhysicsGetMotion") == 0 ||
        std::strcmp(name, "orvPhysicsGetFactor") == 0) {
        // The denormal flag is copied from inside, so it can never count as a change; the other
        // flags are still compared.
        after.x87Flags = static_cast<std::uint16_t>((after.x87Flags & ~0x02u) | (inside.x87Flags & 0x02u));
    }
#endif
    applySettings(outsideSettings);
    ++record.calls;
    if (!sameSettings(after, inside)) {
        // The count rises with each changed call, but only the first is described.
        if (record.changed++ == 0) {
            record.first = std::string(name) + " left " + describe(after) + " for " + describe(inside);
        }
    }
}

void initialize() {
    // enter() comes last before the call and leave() first after it, in each wrapper, so that
    // little but the call itself runs in the inside settings.
    enter();
    wrapped->initialize();
    leave("orvPhysicsInitialize");
}

void factor(std::int32_t id, double value) {
    enter();
    wrapped->factor(id, value);
    leave("orvPhysicsFactor");
}

std::int32_t create(std::int32_t kind) {
    enter();
    const std::int32_t index = wrapped->create(kind);
    leave("orvPhysicsCreate");
    return index;
}

void set(std::int32_t kind, std::int32_t property, std::uint32_t index, double value) {
    enter();
    wrapped->set(kind, property, index, value);
    leave("orvPhysicsSet");
}

double get(std::int32_t kind, std::int32_t property, std::uint32_t index) {
    enter();
    const double value = wrapped->get(kind, property, index);
    leave("orvPhysicsGet");
    return value;
}

void update() {
    enter();
    wrapped->update();
    leave("orvPhysicsUpdate");
}

void setMotion(std::uint32_t index, double previousX, double previousY, double velocityX, double velocityY) {
    enter();
    wrapped->setMotion(index, previousX, previousY, velocityX, velocityY);
    leave("orvPhysicsSetMotion");
}

double getMotion(std::int32_t field, std::uint32_t index) {
    enter();
    const double value = wrapped->getMotion(field, index);
    leave("orvPhysicsGetMotion");
    return value;
}

double getFactor(std::int32_t id) {
    enter();
    const double value = wrapped->getFactor(id);
    leave("orvPhysicsGetFactor");
    return value;
}

std::int64_t saveState(void* buffer, std::int64_t capacity) {
    enter();
    const std::int64_t size = wrapped->saveState(buffer, capacity);
    leave("orvPhysicsSaveState");
    return size;
}

std::int32_t restoreState(const void* buffer, std::int64_t size) {
    enter();
    const std::int32_t result = wrapped->restoreState(buffer, size);
    leave("orvPhysicsRestoreState");
    return result;
}

std::uint64_t stateHash() {
    enter();
    const std::uint64_t hash = wrapped->stateHash();
    leave("orvPhysicsStateHash");
    return hash;
}

}  // namespace

PhysicsApi inEnvironment(const PhysicsApi& api, const FloatSettings& settings, const FloatSettings& outside) {
    // Only the address of api is kept, while both settings are copied. api must not be a table
    // returned by this function: its entries are these same wrappers, which would then call
    // themselves without end.
    wrapped = &api;
    inside = settings;
    outsideSettings = outside;
    record = EnvironmentRecord{};
    return {initialize, factor,    create,    set,       get,          update,
            setMotion,  getMotion, getFactor, saveState, restoreState, stateHash};
}

const EnvironmentRecord& environmentRecord() {
    // A reference to the live record: later wrapped calls go on changing it, and the next
    // inEnvironment resets it.
    return record;
}
