// What the fast separation keeps from one step to the next, held by the world record and reset
// with it: the small world's copies (fixed room, so that a small world never allocates), the
// copies and boxes of a large world's row scan, the grid, and the choice between those two.
// None of it is part of the world's value: every phase builds its copies and cells afresh
// from the bodies, and the path choice decides only the cost, never a result. So a copy of a
// world starts with storage of its own, empty, and an assignment keeps the storage the world
// has; a move takes the storage along.
#ifndef PHYSICS_SEPARATION_SEPARATION_STATE_H
#define PHYSICS_SEPARATION_SEPARATION_STATE_H

#include "path_choice.h"
#include "row_scan.h"
#include "separation_grid.h"

struct SeparationState {
    SmallWorldCopies smallCopies;  // worlds of up to rowScanCapacity bodies
    RowScanStorage rowScan;        // larger worlds, on the steps the row scan takes them
    SeparationGrid grid;           // larger worlds, on the steps the grid takes them
    PathChoice pathChoice;         // which of the two a large world's coming step takes

    SeparationState() = default;
    SeparationState(const SeparationState&) noexcept {}
    SeparationState& operator=(const SeparationState&) noexcept { return *this; }
    SeparationState(SeparationState&&) noexcept = default;
    SeparationState& operator=(SeparationState&&) noexcept = default;
    ~SeparationState() = default;
};

#endif
