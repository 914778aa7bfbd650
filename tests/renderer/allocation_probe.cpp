#include "allocation_probe.h"

#include <cstdlib>
#include <new>

namespace {

AllocationProbe* current = nullptr;  // the probe running now, or null

void* allocate(std::size_t size) {
    if (current != nullptr) {
        if (size > current->largestRequest) current->largestRequest = size;
        if (current->refuseAbove != 0 && size > current->refuseAbove) return nullptr;
    }
    return std::malloc(size != 0 ? size : 1);
}

}  // namespace

AllocationProbe::AllocationProbe(std::size_t limit) : refuseAbove(limit) {
    current = this;
}

AllocationProbe::~AllocationProbe() {
    current = nullptr;
}

// Every plain form is replaced, so that each block is freed by the function family that
// allocated it (also under the address sanitizer, which checks that pairing).
void* operator new(std::size_t size) {
    if (void* block = allocate(size)) return block;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    if (void* block = allocate(size)) return block;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
