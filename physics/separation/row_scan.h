// Separation in a small world: each row j is scanned with vector instructions over copies of
// the positions, radii and groups for the next inner body that may push, and only those
// candidates go through the written test and push.
#ifndef PHYSICS_ROW_SCAN_H
#define PHYSICS_ROW_SCAN_H

#include <cstdint>

#include "../physics_world.h"
#include "row_scan_kernel.h"
#include "scratch_array.h"

// Worlds up to this many bodies are scanned row by row, with copies in storage of fixed size,
// so the scan never allocates. Larger worlds usually go to the grid.
constexpr std::int32_t rowScanCapacity = 512;

void separateByRowScan(PhysicsWorld& world);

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
