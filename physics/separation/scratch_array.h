// Storage for the fast separation phase's working values, kept between steps.
#ifndef PHYSICS_SCRATCH_ARRAY_H
#define PHYSICS_SCRATCH_ARRAY_H

#include <cstddef>
#include <memory>
#include <utility>

#include "../allocation.h"

// Storage for a phase's working values, which are all rebuilt at its start: growing drops
// the contents. Growth is geometric, so that a world growing one body per step does not
// allocate on every step. (A template of our own, not std::vector, so that no instantiation of
// a standard library template ends up exported from the library.)
template <typename T>
class ScratchArray {
public:
    ScratchArray() = default;
    ScratchArray(const ScratchArray&) = delete;
    ScratchArray& operator=(const ScratchArray&) = delete;
    // A moved-from array is empty, with no room, and may grow again.
    ScratchArray(ScratchArray&& other) noexcept
        : values_(std::move(other.values_)), capacity_(other.capacity_) {
        other.capacity_ = 0;
    }
    ScratchArray& operator=(ScratchArray&& other) noexcept {
        values_ = std::move(other.values_);
        capacity_ = other.capacity_;
        other.capacity_ = 0;
        return *this;
    }

    // False when there is no room; the array is then as it was.
    bool growTo(std::size_t size) {
        if (size > capacity_) {
            const std::size_t capacity = size > 2 * capacity_ ? size : 2 * capacity_;
            if (!grown<T>(capacity, [&] { values_.reset(new T[capacity]); })) {
                return false;
            }
            capacity_ = capacity;
        }
        return true;
    }
    T& operator[](std::size_t index) { return values_[index]; }
    const T& operator[](std::size_t index) const { return values_[index]; }

private:
    std::unique_ptr<T[]> values_;
    std::size_t capacity_ = 0;
};

#endif
