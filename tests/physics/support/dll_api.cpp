/*
 * Loads OrvDynamics.dll on first use and looks up its exports by name into a table of function
 * pointers. Failures are not thrown but described in the problem text, which callers should check
 * before they use the table.
 */
#include "dll_api.h"

#include <cstdint>
#include <cstring>

#include <windows.h>

namespace {

template <typename Function>
Function exported(HMODULE library, const char* name, std::string& missing) {
    // A missing name is added to the list and yields a null pointer, so one run reports all the
    // absent exports together.
    FARPROC address = GetProcAddress(library, name);
    if (address == nullptr) missing += std::string(" ") + name;
    Function function = nullptr;
    // Copies the address's bytes, as a direct cast between unrelated function pointer types draws
    // compiler warnings.
    std::memcpy(&function, &address, sizeof function);
    return function;
}

LoadedDll load() {
    LoadedDll loaded;
    // The handle is never freed, so the pointers stay valid until the process ends.
    HMODULE library = LoadLibraryA("OrvDynamics.dll");
    if (library == nullptr) {
        loaded.problem = "cannot load OrvDynamics.dll (error " + std::to_string(GetLastError()) + ")";
        return loaded;
    }
    std::string missing;
    loaded.api = {
        exported<void (*)()>(library, "orvPhysicsInitialize", missing),
        exported<void (*)(std::int32_t, double)>(library, "orvPhysicsFactor", missing),
        exported<std::int32_t (*)(std::int32_t)>(library, "orvPhysicsCreate", missing),
        exported<void (*)(std::int32_t, std::int32_t, std::uint32_t, double)>(library, "orvPhysicsSet",
                                                                              missing),
        exported<double (*)(std::int32_t, std::int32_t, std::uint32_t)>(library, "orvPhysicsGet", missing),
        exported<void (*)()>(library, "orvPhysicsUpdate", missing),
        exported<void (*)(std::uint32_t, double, double, double, double)>(library, "orvPhysicsSetMotion",
                                                                          missing),
        exported<double (*)(std::int32_t, std::uint32_t)>(library, "orvPhysicsGetMotion", missing),
        exported<double (*)(std::int32_t)>(library, "orvPhysicsGetFactor", missing),
        exported<std::int64_t (*)(void*, std::int64_t)>(library, "orvPhysicsSaveState", missing),
        exported<std::int32_t (*)(const void*, std::int64_t)>(library, "orvPhysicsRestoreState", missing),
        exported<std::uint64_t (*)()>(library, "orvPhysicsStateHash", missing)};
    if (!missing.empty()) loaded.problem = "OrvDynamics.dll exports none of" + missing;
    return loaded;
}

}  // namespace

const LoadedDll& orvDynamicsDll() {
    // Initialized once, on the first call; a failed load is kept too and not tried again.
    static const LoadedDll loaded = load();
    return loaded;
}
