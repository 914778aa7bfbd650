// Growth of the library's storage that reports running out of memory instead of throwing, on
// targets with exceptions and without them alike, so that every export keeps its promise: a
// failed growth leaves the storage as it was, and the caller returns -1, refuses, or steps
// without it.
#ifndef PHYSICS_ALLOCATION_H
#define PHYSICS_ALLOCATION_H

#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__cpp_exceptions) || defined(__EXCEPTIONS) || defined(_CPPUNWIND)
#define ORV_HAS_EXCEPTIONS 1
#else
#define ORV_HAS_EXCEPTIONS 0
#endif

// Runs grow, which makes one allocation of room for at most count values of T (growing a
// std::vector or a ScratchArray by one block, the old one released only after), and returns
// whether it could: false when there was no room, and grow then changed nothing.
//
// With exceptions, grow throws std::bad_alloc (or std::length_error) and is caught. Without
// them (WebAssembly), no failure can leave the standard library's containers: their allocation
// does not return when it fails. So the allocator is first asked, without throwing, for the
// block grow will take; when it has it, the block is given back and grow takes it at once. On
// one thread, with nothing allocated in between, the block just given back is there for the
// same request again.
template <typename T, typename Grow>
bool grown(std::size_t count, Grow&& grow) {
#if ORV_HAS_EXCEPTIONS
    (void)count;
    try {
        grow();
    } catch (...) {
        return false;
    }
    return true;
#else
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "one plain block holds the values");
    // Beyond what a container may hold (or a size in bytes can say), the growth would abort.
    if (count > static_cast<std::size_t>(PTRDIFF_MAX) / sizeof(T)) {
        return false;
    }
    void* const block = ::operator new(count * sizeof(T), std::nothrow);
    if (block == nullptr) {
        return false;
    }
    ::operator delete(block);
    grow();
    return true;
#endif
}

#endif
