// The separation phase: the written loop over every ordered pair, and the fast phase that
// gives its results bit for bit by visiting only the pairs that may push.
#include "../exact_arithmetic.h"

#include "separation.h"

#include <chrono>

#include "pair_separation.h"
#include "path_choice.h"
#include "row_scan.h"
#include "separation_grid.h"

void separateEveryPair(PhysicsWorld& world) {
    for (std::int32_t j = 0; j < world.bodyCount; ++j) {
        for (std::int32_t l = 0; l < world.bodyCount; ++l) {
            Body& outer = world.bodies[j];
            Body& inner = world.bodies[l];  // the same body as outer when l == j
            const PairMeasure pair = measurePair(outer, inner);
            if (pair.pushes) {
                pushApart(outer, inner, pair.overlap, directionBetween(outer, inner));
            }
        }
    }
}

// The grid wins when bodies have few neighbours and indices say nothing of positions; the row
// scan with its boxes where indices follow positions and pushes move bodies far (a pile whose
// every body overlaps its neighbours), as the grid then gathers candidates again and again.
// Their storage is the world's, kept between steps, so that a world that has stopped growing is
// separated without allocating.
void separateBy(PhysicsWorld& world, SeparationPath path) {
    SeparationState& state = world.separation;
    SeparationGrid& grid = state.grid;
    RowScanStorage& rowScanStorage = state.rowScan;
    PathChoice& pathChoice = state.pathChoice;
    if (world.bodyCount <= rowScanCapacity) {
        separateByRowScan(world, state.smallCopies);
    } else if (!grid.reserveFor(world.bodyCount) || !rowScanStorage.reserveFor(world.bodyCount)) {
        separateEveryPair(world);  // no room: the step is still taken, only slower
    } else {
        const bool chosen = path == SeparationPath::chosen;
        const bool scan = chosen ? pathChoice.scanRows(world.bodyCount) : path == SeparationPath::rowScan;
        const auto start = std::chrono::steady_clock::now();
        if (scan) {
            rowScanStorage.separate(world);
        } else {
            grid.separate(world);
        }
        if (chosen) {
            pathChoice.took(std::chrono::steady_clock::now() - start);
        }
    }
}

void separate(PhysicsWorld& world) {
    separateBy(world, SeparationPath::chosen);
}
