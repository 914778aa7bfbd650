// The inner loop of the row scan: the first inner body from a given index on that may push
// with the outer body, by a conservative prefilter (its proof is in row_scan.cpp), through every
// body or through the blocks near the outer body. A version for wider vectors lives in a
// translation unit of its own, compiled for them and chosen at run time, so that nothing else
// is compiled with those instructions.
#ifndef PHYSICS_ROW_SCAN_KERNEL_H
#define PHYSICS_ROW_SCAN_KERNEL_H

#include <cstdint>

#include "../records.h"

// Copies of the bodies' fields, padded to a multiple of four with entries whose group is NaN
// (never a candidate), at any alignment of a double (the heap of a 32-bit Windows program
// gives 8 bytes, not 16).
struct RowCopies {
    const double* x;       // length units
    const double* y;       // length units
    const double* radius;  // length units
    const double* group;   // NaN for a body that can never push
};

// A box around every position that the bodies of a block (consecutive in index) that may
// push have taken in this phase; empty, with min above max, when none may.
struct BlockBox {
    double minX;  // length units
    double maxX;
    double minY;
    double maxY;
};

// The bodies blockSize at a time in index order, and the blocks blocksPerSpan at a time.
constexpr std::int32_t blockSize = 16;  // a multiple of the widest vector
constexpr std::int32_t blocksPerSpan = 16;

// The copies with the boxes of their blocks and spans, and for each block and span the least
// minY of its box and every box after it (to the end of the block's span; to the last span): an
// outer body whose y is less than that by more than far has nothing near from there on.
struct BoxedCopies {
    RowCopies bodies;
    const BlockBox* blocks;
    const BlockBox* spans;
    const double* blocksMinYOnward;  // length units
    const double* spansMinYOnward;   // length units
    std::int32_t blockCount;         // blocks of the world's bodies, the last one perhaps short
    std::int32_t spanCount;
};

// The prefilter keeps a pair unless s >= (reach * reach) * reachSlack + reachFloor. Its proof
// (row_scan.cpp) needs reachSlack >= 1 + 16u, u = 2^-53, to outweigh the roundings of the square
// and the product, and reachFloor to outweigh the absolute errors below the normal range.
constexpr double reachSlack = 1.0 + 0x1p-49;
constexpr double reachFloor = 0x1p-1000;
static_assert(reachSlack >= 1.0 + 16 * 0x1p-53, "the prefilter's proof needs reachSlack >= 1 + 16u");
static_assert(reachFloor > 0x1p-1072, "the prefilter's proof needs reachFloor to outweigh 2^-1073");

// A row skips a box apart from its body when the box lies more than far = fl(fl(R + r) farSlack)
// from it in x or in y, for R the largest radius of a body that may push and r the row body's;
// a row whose far falls below farFloor skips nothing. The proof (RowSearch::placeOf in
// row_scan_lanes.h) needs farSlack >= 1 + 2^-49 to outweigh the roundings of the difference, the
// square and the square root, and farFloor to keep the square of every difference beyond far a
// normal double.
constexpr double farSlack = 1.0 + 0x1p-49;
constexpr double farFloor = 0x1p-500;
static_assert(farSlack >= 1.0 + 0x1p-49, "the box test's proof needs farSlack >= 1 + 2^-49");
static_assert(farFloor >= 0x1p-511, "the box test's proof needs the square of far normal");

// The first inner body from `from` on that the prefilter keeps, or count if none; two lanes
// at a time where SSE2 is available (every x86 target), one elsewhere.
std::int32_t nextCandidateSse2(const RowCopies& copies, std::int32_t from, std::int32_t count,
                               const Body& outer);

// The same, looking only into the blocks whose box is near the outer body, within the spans
// whose box is near it; far bounds the reach of every pair of the row (see
// RowSearch::placeOf in row_scan_lanes.h).
std::int32_t nextNearCandidateSse2(const BoxedCopies& copies, std::int32_t from, std::int32_t count,
                                   const Body& outer, double far);

#if defined(__x86_64__) || defined(_M_X64)
#define ORV_ROW_SCAN_AVX 1
// Four lanes at a time; only for processors with AVX.
std::int32_t nextCandidateAvx(const RowCopies& copies, std::int32_t from, std::int32_t count,
                              const Body& outer);
std::int32_t nextNearCandidateAvx(const BoxedCopies& copies, std::int32_t from, std::int32_t count,
                                  const Body& outer, double far);
#endif

#endif
