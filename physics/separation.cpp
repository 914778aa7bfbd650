// The separation phase: the written loop over every ordered pair, and the fast phase that
// gives its results bit for bit by visiting only the pairs that may push.
#include "separation.h"

#include <chrono>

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
// path's time is known from the last step it took; the quicker is taken, and the other tried
// again now and then, since worlds change. (Timing decides only the path, never a result.)
class PathChoice {
public:
    bool scanRows() {
        if (++steps_ % stepsBetweenTrials == 0) {
            return !scanIsQuicker();
        }
        return scanIsQuicker();
    }

    void took(bool scanned, std::chrono::steady_clock::duration time) {
        (scanned ? scanTime_ : gridTime_) = time;
    }

private:
    // The grid first; a path not yet taken is taken next.
    bool scanIsQuicker() const {
        return gridTime_ >= zero() && (scanTime_ < zero() || scanTime_ < gridTime_);
    }
    static std::chrono::steady_clock::duration zero() { return std::chrono::steady_clock::duration::zero(); }

    static constexpr int stepsBetweenTrials = 32;
    int steps_ = 0;
    std::chrono::steady_clock::duration gridTime_ = -std::chrono::steady_clock::duration(1);  // not yet taken
    std::chrono::steady_clock::duration scanTime_ = -std::chrono::steady_clock::duration(1);
};

PathChoice pathChoice;

}  // namespace

void separateBy(PhysicsWorld& world, SeparationPath path) {
    if (world.bodyCount <= rowScanCapacity) {
        separateByRowScan(world);
    } else if (!grid.reserveFor(world.bodyCount) || !rowScanStorage.reserveFor(world.bodyCount)) {
        separateEveryPair(world);  // no room: the step is still taken, only slower
    } else {
        const bool scan =
            path == SeparationPath::rowScan || (path == SeparationPath::chosen && pathChoice.scanRows());
        const auto start = std::chrono::steady_clock::now();
        if (scan) {
            rowScanStorage.separate(world);
        } else {
            grid.separate(world);
        }
        pathChoice.took(scan, std::chrono::steady_clock::now() - start);
    }
}

void separate(PhysicsWorld& world) {
    separateBy(world, SeparationPath::chosen);
}
