// The body count separation_fuzz builds its world with, from the same input: the replay test
// picks inputs of every range of counts by it.
#ifndef TESTS_PHYSICS_SEPARATION_SEPARATION_FUZZ_INPUT_H
#define TESTS_PHYSICS_SEPARATION_SEPARATION_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>

std::int32_t separationFuzzBodyCount(const std::uint8_t* data, std::size_t size);

#endif
