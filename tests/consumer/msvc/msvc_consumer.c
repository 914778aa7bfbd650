/* A C program built as an MSVC toolchain builds it: compiled for the MSVC ABI
 * (clang --target=*-pc-windows-msvc), linked by lld-link against OrvDynamics.lib and
 * TarvoCore.lib, without any C runtime: its own entry point, and the three kernel32 functions
 * it needs declared here. It calls the six physics functions and one of TarvoCore's, and
 * prints what they return, one line each; check_msvc_abi.sh compares the lines with
 * expected.txt, worked out by hand. Built both with the default calling convention and with
 * stdcall as the default (/Gz, -mrtd), where only the headers' __cdecl keeps the calls right. */
#include <OrvDynamics.h>
#include <TarvoCore.h>

typedef void* Handle;
__declspec(dllimport) Handle __stdcall GetStdHandle(unsigned long which);
__declspec(dllimport) int __stdcall WriteFile(Handle file, const void* bytes, unsigned long count,
                                              unsigned long* written, void* overlapped);
__declspec(dllimport) void __stdcall ExitProcess(unsigned int code);

/* The compiler refers to this symbol from any code that uses floating point; the C runtime
 * would define it. */
int _fltused = 0;

static char line[128];
static unsigned length;

static void put(const char* text) {
    while (*text != '\0' && length < sizeof line)
        line[length++] = *text++;
}

static void putWhole(unsigned value) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = (char)('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0 && length < sizeof line)
        line[length++] = digits[--count];
}

/* Writes "name value\n": the value with up to three decimals (every expected value is a short
 * binary fraction), or nan. Whole parts stay within 32 bits: no conversion needs the runtime. */
static void show(const char* name, double value) {
    unsigned long written = 0;
    length = 0;
    put(name);
    put(" ");
    if (value != value) {
        put("nan");
    } else {
        if (value < 0) {
            put("-");
            value = -value;
        }
        unsigned whole = (unsigned)value;
        unsigned thousandths = (unsigned)((value - whole) * 1000.0 + 0.5);
        putWhole(whole);
        if (thousandths != 0) {
            put(".");
            put(thousandths < 100 ? "0" : "");
            put(thousandths < 10 ? "0" : "");
            while (thousandths % 10 == 0)
                thousandths /= 10;
            putWhole(thousandths);
        }
    }
    put("\n");
    WriteFile(GetStdHandle((unsigned long)-11), line, length, &written, 0);
}

/* The world is consumer.c's (see there how its values follow by hand). The directions: from
 * (0, 0) to (0, 1) is atan2(1, 0) = pi/2 in double, times 180/pi in double, which rounds to 90
 * exactly (the two roundings are about 4e-18 relative apart, a ulp of 90 is 1.6e-16 relative);
 * from (5, 2) to (1.5, 2) is atan2(0, -3.5) = pi, which gives 180 likewise. */
void __cdecl start(void) {
    orvPhysicsInitialize();
    orvPhysicsFactor(ORV_DAMPING, 0.5);
    int32_t body = orvPhysicsCreate(ORV_BODY);
    show("first body", body);
    orvPhysicsSet(ORV_BODY, ORV_X, (uint32_t)body, 3.0);
    orvPhysicsSet(ORV_BODY, ORV_Y, (uint32_t)body, 4.0);
    orvPhysicsUpdate();
    show("x after one step", orvPhysicsGet(ORV_BODY, ORV_X, (uint32_t)body));
    show("y after one step", orvPhysicsGet(ORV_BODY, ORV_Y, (uint32_t)body));
    orvPhysicsUpdate();
    show("x after two steps", orvPhysicsGet(ORV_BODY, ORV_X, (uint32_t)body));
    show("y after two steps", orvPhysicsGet(ORV_BODY, ORV_Y, (uint32_t)body));
    show("second body", orvPhysicsCreate(ORV_BODY));
    int32_t link = orvPhysicsCreate(ORV_LINK);
    show("first link", link);
    orvPhysicsSet(ORV_LINK, ORV_LINK_FIRST, (uint32_t)link, 2.9);
    show("link first", orvPhysicsGet(ORV_LINK, ORV_LINK_FIRST, (uint32_t)link));
    show("user value", orvPhysicsGet(ORV_BODY, ORV_USER_VALUE, (uint32_t)body));
    show("body 2", orvPhysicsGet(ORV_BODY, ORV_X, 2));
    /* The exports beside the six, through the import library: two bodies and a link save to
     * 64 + 2 * 80 + 32 + 8 bytes. */
    orvPhysicsSetMotion((uint32_t)body, 7.5, 10.0, 1.0, -2.0);
    show("velocity y", orvPhysicsGetMotion(ORV_MOTION_VELOCITY_Y, (uint32_t)body));
    show("damping", orvPhysicsGetFactor(ORV_DAMPING));
    static unsigned char saved[264];
    const int32_t size = (int32_t)orvPhysicsSaveState(0, 0);
    show("saved size", size);
    orvPhysicsSaveState(saved, size);
    const uint64_t hash = orvPhysicsStateHash();
    orvPhysicsUpdate();
    show("restored", orvPhysicsRestoreState(saved, size));
    show("same hash", orvPhysicsStateHash() == hash);
    show("direction up", TvDirectionAlpha(0.0, 0.0, 0.0, 0.0, 1.0, 0.0));
    show("direction left", TvDirectionAlpha(5.0, 2.0, 0.0, 1.5, 2.0, 7.0));
    ExitProcess(0);
}
