// Cases of the world's exports that the host tests run against the linked library and the
// Windows build's tests against OrvDynamics.dll.
#ifndef TESTS_PHYSICS_WORLD_CASES_H
#define TESTS_PHYSICS_WORLD_CASES_H

#include <cstdint>
#include <vector>

#include "special_values.h"

namespace {

// A double written to a link's integer field (first, second, mode) and what reading it gives.
struct LinkIntegerCase {
    double value;
    double stored;  // as read back
};

const LinkIntegerCase linkIntegerCases[] = {
    {2.9, 2.0},
    {-0.5, 0.0},
    {-2.9, -2.0},
    {21.7, 21.0},
    {-0.0, 0.0},
    {2147483646.9, 2147483646.0},
    {2147483647.0, 2147483647.0},
    {2147483647.5, 2147483647.0},
    {2147483648.0, 2147483647.0},
    {1e300, 2147483647.0},
    {inf, 2147483647.0},
    {-2147483647.9, -2147483647.0},
    {-2147483648.0, -2147483648.0},
    {-2147483648.9, -2147483648.0},
    {-2147483649.0, -2147483648.0},
    {-1e300, -2147483648.0},
    {-inf, -2147483648.0},
    {nan, -1.0},
    {-nan, -1.0},
};

// Indices at and beyond the count, including negative ones passed as unsigned. The first is
// the next index creation will hand out, so a write that slipped through would show on the
// record created afterwards (and the sanitizer build sees any access outside the arrays).
inline std::vector<std::uint32_t> indicesBeyond(std::int32_t last) {
    return {std::uint32_t(last) + 1,
            std::uint32_t(last) + 2,
            std::uint32_t(last) + 1000000,
            0x7fffffffu,
            0x80000000u,
            0xffffffffu};
}

}  // namespace

#endif
