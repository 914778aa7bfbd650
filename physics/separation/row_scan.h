// Separation in a small world: each row j is scanned with vector instructions over copies of
// the positions, radii and groups for the next inner body that may push, and only those
// candidates go through the written test and push.
#ifndef PHYSICS_ROW_SCAN_H
#define PHYSICS_ROW_SCAN_H

#include <cstdint>

#include "../records.h"
#include "row_scan_kernel.h"
#include "scratch_array.h"

struct PhysicsWorld;

// Worlds up to this many bodies are scanned row by row, with copies in storage of fixed size,
// so the scan never allocates. Larger worlds usually go to the grid.
constexpr std::int32_t rowScanCapacity = 512;

// The copies are padded to a whole number of the widest vectors; padding has a NaN group,
// which equals nothing, so it is never a candidate.
constexpr std::int32_t rowScanPadding = 4;
constexpr std::int32_t paddedRowScanCapacity =
    (rowScanCapacity + rowScanPadding - 1) / rowScanPadding * rowScanPadding;

// The fixed storage of a small world's copies, held by the world (it never allocates).
struct SmallWorldCopies {
    alignas(32) double x[paddedRowScanCapacity];       // length units
    alignas(32) double y[paddedRowScanCapacity];       // length units
    alignas(32) double radius[paddedRowScanCapacity];  // length units
    alignas(32) double group[paddedRowScanCapacity];   // NaN for a body that can never push
};

// The separation phase of a world of at most rowScanCapacity bodies.
void separateByRowScan(PhysicsWorld& world, SmallWorldCopies& copies);

// Copies for larger worlds, for the steps where the grid would cost more than the scan, with
// the boxes of their blocks: where indices follow positions, a row looks into few blocks.
class RowScanStorage {
public:
    // False when memory ran out; the storage must not be used for this world then.
    bool reserveFor(std::int32_t bodyCount);
    void separate(PhysicsWorld& world);

private:
    ScratchArray<double> x_;
    ScratchArray<double> y_;
    ScratchArray<double> radius_;
    ScratchArray<double> group_;
    ScratchArray<BlockBox> blocks_;
    ScratchArray<BlockBox> spans_;
    ScratchArray<double> blocksMinYOnward_;
    ScratchArray<double> spansMinYOnward_;
};

#endif
