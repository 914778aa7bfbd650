// Watches, and on request refuses, the allocations made through global operator new while
// one call runs. Linking allocation_probe.cpp replaces operator new and delete for the whole
// test program; the library's own calls resolve to the program's definitions too.
#ifndef ORV_TESTS_ALLOCATION_PROBE_H
#define ORV_TESTS_ALLOCATION_PROBE_H

#include <cstddef>
#include <functional>
#include <limits>

struct AllocationRecord {
    std::size_t count;    // allocations attempted during the call, refused ones included
    std::size_t bytes[8]; // bytes requested by the first eight of them
};

constexpr std::size_t refuseNone = std::numeric_limits<std::size_t>::max();

// Runs call and records its allocations. The allocation numbered refuseFrom (counting from 0)
// and every later one during the call throw std::bad_alloc instead of allocating.
AllocationRecord recordAllocations(const std::function<void()>& call,
                                   std::size_t refuseFrom = refuseNone);

#endif
