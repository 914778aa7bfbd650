// Values at the edges of what the exports accept, shared by the world and step tests.
#ifndef TESTS_PHYSICS_SPECIAL_VALUES_H
#define TESTS_PHYSICS_SPECIAL_VALUES_H

#include <cstdint>
#include <limits>

// In the translation unit's own namespace, as the tests' helpers are: `nan` would otherwise
// clash with the C library's function.
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

}  // namespace

#endif
