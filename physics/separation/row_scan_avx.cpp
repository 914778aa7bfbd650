// The row scan's prefilter four lanes at a time, and its walk through the blocks near the outer
// body. Only this file is compiled for AVX.
#include "../exact_arithmetic.h"

#include <cstdint>

#include <immintrin.h>

#include "row_scan_kernel.h"
#include "row_scan_lanes.h"

namespace {

struct Lanes {
    static constexpr std::int32_t width = 4;
    using Vector = __m256d;
    static Vector broadcast(double value) { return _mm256_set1_pd(value); }
    // The unaligned load is needed because RowCopies promises only the alignment of a double.
    static Vector load(const double* values) { return _mm256_loadu_pd(values); }
    static Vector add(Vector a, Vector b) { return _mm256_add_pd(a, b); }
    static Vector sub(Vector a, Vector b) { return _mm256_sub_pd(a, b); }
    static Vector mul(Vector a, Vector b) { return _mm256_mul_pd(a, b); }
    static unsigned keptMask(Vector s, Vector t, Vector group, Vector outerGroup) {
        // An ordered comparison is false on NaN, so a pair whose s or t is NaN is not ruled out
        // here.
        const Vector apart = _mm256_cmp_pd(s, t, _CMP_GE_OQ);
        const Vector sameGroup = _mm256_cmp_pd(group, outerGroup, _CMP_EQ_OQ);
        // andnot inverts its first operand, leaving !apart && sameGroup. Lane 0 lands in bit 0, so
        // lanes 1 and 3 kept give 0b1010, whose lowest set bit is the smallest index.
        return static_cast<unsigned>(_mm256_movemask_pd(_mm256_andnot_pd(apart, sameGroup)));
    }
};

}  // namespace

std::int32_t nextCandidateAvx(const RowCopies& copies, std::int32_t from, std::int32_t count,
                              const Body& outer) {
    // With from = 6 the search loads at 4 and masks off lanes 0 and 1.
    return RowSearch<Lanes>(outer).firstKept(copies, from, count);
}

std::int32_t nextNearCandidateAvx(const BoxedCopies& copies, std::int32_t from, std::int32_t count,
                                  const Body& outer, double far) {
    // Blocks start at multiples of 16, so no four-lane vector straddles two of them.
    return RowSearch<Lanes>(outer).firstNearKept(copies, from, count, far);
}
