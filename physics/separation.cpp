// The separation phase: the written loop over every ordered pair, and the fast phase that
// gives its results bit for bit by visiting only the pairs that may push.
#include "separation.h"

#include "pair_separation.h"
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

namespace {

// Kept between steps, so that a world that has stopped growing is separated without allocating.
SeparationGrid grid;
RowScanStorage rowScanStorage;

// Which path a large world takes. Both give the same results; only their cost differs. The
// grid wins when bodies have few neighbours and indices say nothing of positions; the row scan
// with its boxes where indices follow positions and pushes move bodies far (a pile whose every
// body overlaps its neighbours), as the grid then gathers candidates again and again. Each
// path's cost is known from the last step it took; the cheaper is taken, and the other tried
// again now and then, since worlds change.
class PathChoice {
public:
    bool scanRows() {
        if (++steps_ % stepsBetweenTrials == 0) {
            return !scanIsCheaper();
        }
        return scanIsCheaper();
    }

    // In bodies looked at by the scan: a body visited while gathering costs about as much as
    // this many of them (from 7 to 12 in the worlds of bench/physics_step; the lower end keeps
    // sparse worlds on the grid).
    void gridDone(std::int64_t bodiesVisited) {
        constexpr std::int64_t scanBodiesPerVisit = 7;
        gridCost_ = bodiesVisited * scanBodiesPerVisit;
    }
    void scanDone(std::int64_t bodiesLookedAt) { scanCost_ = bodiesLookedAt; }

private:
    // The grid first; a path not yet taken is taken next.
    bool scanIsCheaper() const { return gridCost_ >= 0 && (scanCost_ < 0 || scanCost_ < gridCost_); }

    static constexpr int stepsBetweenTrials = 16;
    int steps_ = 0;
    std::int64_t gridCost_ = -1;
    std::int64_t scanCost_ = -1;
};

PathChoice pathChoice;

}  // namespace

void separateBy(PhysicsWorld& world, SeparationPath path) {
    if (world.bodyCount <= rowScanCapacity) {
        separateByRowScan(world);
    } else if (!grid.reserveFor(world.bodyCount) || !rowScanStorage.reserveFor(world.bodyCount)) {
        separateEveryPair(world);  // no room: the step is still taken, only slower
    } else if (path == SeparationPath::rowScan || (path == SeparationPath::chosen && pathChoice.scanRows())) {
        pathChoice.scanDone(rowScanStorage.separate(world));
    } else {
        grid.separate(world);
        pathChoice.gridDone(grid.bodiesVisited());
    }
}

void separate(PhysicsWorld& world) {
    separateBy(world, SeparationPath::chosen);
}
