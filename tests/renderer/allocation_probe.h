// A replacement of the global allocation functions for one test program: it notes the
// largest single request and, when asked, refuses requests above a size with std::bad_alloc,
// as a 32-bit process without room for a big picture would.
#ifndef ALLOCATION_PROBE_H
#define ALLOCATION_PROBE_H

#include <cstddef>

struct AllocationProbe {
    std::size_t largestRequest = 0;  // bytes, largest single request since the probe began
    std::size_t refuseAbove = 0;     // bytes; requests above it fail; 0: none fail

    // Starts a probe: from now on requests are noted, and refused above `limit` (0: never).
    // Ends with the object's lifetime; probes do not nest.
    explicit AllocationProbe(std::size_t limit = 0);
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;
};

#endif
