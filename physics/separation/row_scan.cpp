// Within row j only pair (j, l) moves anything, and it moves only bodies j and l. So while
// the row runs, every inner body not yet visited stands where it stood when the row began, and
// only body j moves, at a push. The scan looks for the next inner body that may push with
// everything but body j fixed, the candidate is tested and pushed as written, and the scan
// resumes after it with body j's new position. Blocks of consecutive bodies carry a box
// around their positions, so that where indices follow positions (bodies made row by row, a
// pile) a row skips the blocks far from body j without looking at their bodies, and ends
// where every box after it lies beyond body j.
#include "../exact_arithmetic.h"

#include "row_scan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "../physics_world.h"
#include "pair_separation.h"
#include "row_scan_kernel.h"
#include "row_scan_lanes.h"
#include "validation.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ORV_ROW_SCAN_SSE2 1
#endif

namespace {

constexpr std::int32_t padding = rowScanPadding;

std::int32_t blocksFor(std::int32_t bodyCount) {
    return (bodyCount + blockSize - 1) / blockSize;
}
std::int32_t spansFor(std::int32_t bodyCount) {
    return (blocksFor(bodyCount) + blocksPerSpan - 1) / blocksPerSpan;
}

// Conservative prefilter: a pair is dropped only when s >= t, where s = ux * ux + uy * uy
// is computed exactly as the written test computes it before its square root, and
// t = (reach * reach) * (1 + 2^-49) + 2^-1000 (reachSlack and reachFloor, row_scan_kernel.h).
//
// Why a dropped pair cannot push. If reach <= 0 or is NaN it cannot push anyway (dist is
// >= 0 or NaN). Otherwise, with u = 2^-53 and every rounding at most a relative u or, below
// the normal range, an absolute 2^-1075:
//   a = fl(reach * reach) >= reach^2 (1 - u) - 2^-1075,
//   b = fl(a * (1 + 16u)) >= reach^2 (1 - u)^2 (1 + 16u) - 3 * 2^-1075 >= reach^2 (1 + 13u) - 2^-1073,
//   t = fl(b + 2^-1000) >= (b + 2^-1000)(1 - u) > reach^2, as 2^-1000 outweighs 2^-1073.
// (If a or b overflows, t is +inf and s >= t only for s = +inf, when dist = +inf.) So s > reach^2,
// sqrt(s) > reach exactly, and since rounding is monotonic and reach is a double,
// dist = fl(sqrt(s)) >= reach: the written test "reach > dist" fails. A NaN s or t compares
// false and keeps the pair, for the written test to decide.

}  // namespace

namespace {

#if ORV_ROW_SCAN_SSE2
struct Lanes {
    static constexpr std::int32_t width = 2;
    using Vector = __m128d;
    static Vector broadcast(double value) { return _mm_set1_pd(value); }
    static Vector load(const double* values) { return _mm_loadu_pd(values); }
    static Vector add(Vector a, Vector b) { return _mm_add_pd(a, b); }
    static Vector sub(Vector a, Vector b) { return _mm_sub_pd(a, b); }
    static Vector mul(Vector a, Vector b) { return _mm_mul_pd(a, b); }
    static unsigned keptMask(Vector s, Vector t, Vector group, Vector outerGroup) {
        return static_cast<unsigned>(
            _mm_movemask_pd(_mm_andnot_pd(_mm_cmpge_pd(s, t), _mm_cmpeq_pd(group, outerGroup))));
    }
};
#else
struct Lanes {
    static constexpr std::int32_t width = 1;
    using Vector = double;
    static Vector broadcast(double value) { return value; }
    static Vector load(const double* values) { return *values; }
    static Vector add(Vector a, Vector b) { return a + b; }
    static Vector sub(Vector a, Vector b) { return a - b; }
    static Vector mul(Vector a, Vector b) { return a * b; }
    static unsigned keptMask(Vector s, Vector t, Vector group, Vector outerGroup) {
        return !(s >= t) && group == outerGroup ? 1u : 0u;
    }
};
#endif

}  // namespace

std::int32_t nextCandidateSse2(const RowCopies& copies, std::int32_t from, std::int32_t count,
                               const Body& outer) {
    return RowSearch<Lanes>(outer).firstKept(copies, from, count);
}

std::int32_t nextNearCandidateSse2(const BoxedCopies& copies, std::int32_t from, std::int32_t count,
                                   const Body& outer, double far) {
    return RowSearch<Lanes>(outer).firstNearKept(copies, from, count, far);
}

namespace {

#if ORV_ROW_SCAN_AVX
bool processorHasAvx() {
    static const bool avx = __builtin_cpu_supports("avx");
    return avx;
}
#endif

// Writable copies, padded to a multiple of `padding`, with the boxes of their blocks and spans
// in large worlds (null in small ones, where looking at every body of a row costs less).
struct Copies {
    double* x;
    double* y;
    double* radius;
    double* group;
    BlockBox* blocks;
    BlockBox* spans;
    double* blocksMinYOnward;
    double* spansMinYOnward;
};

void copyBody(const Copies& copies, std::int32_t index, const Body& body) {
    copies.x[index] = body.x;
    copies.y[index] = body.y;
    copies.radius[index] = body.radius;
    copies.group[index] = neverPushes(body) ? std::numeric_limits<double>::quiet_NaN() : body.group;
}

void widen(BlockBox& box, double x, double y) {
    box.minX = std::min(box.minX, x);
    box.maxX = std::max(box.maxX, x);
    box.minY = std::min(box.minY, y);
    box.maxY = std::max(box.maxY, y);
}

// The block's and span's boxes of a body that may push, grown to where it is now. Boxes only
// grow during the phase, so each holds every place its bodies took.
void widenBoxes(const Copies& copies, std::int32_t index, const Body& body) {
    widen(copies.blocks[index / blockSize], body.x, body.y);
    widen(copies.spans[index / (blockSize * blocksPerSpan)], body.x, body.y);
}

// Lowers the least minY onward of `last` and of the entries before it, down to `first`, to y.
// Each entry's least minY is at most the next one's, so the walk back ends at the first entry
// already at or below y.
void lowerMinYOnward(double* minYOnward, std::int32_t first, std::int32_t last, double y) {
    for (std::int32_t i = last; i >= first && minYOnward[i] > y; --i) {
        minYOnward[i] = y;
    }
}

// The boxes, and the least minY onward, after a push moved a body to a finite place. Only a
// box whose minY falls can lower a least minY onward, as each is at most its own box's minY;
// and a span's minY falls only with one of its blocks'.
void widenAfterPush(const Copies& copies, std::int32_t index, double x, double y) {
    const std::int32_t block = index / blockSize;
    const std::int32_t span = block / blocksPerSpan;
    BlockBox& blockBox = copies.blocks[block];
    BlockBox& spanBox = copies.spans[span];
    if (y < blockBox.minY) {
        lowerMinYOnward(copies.blocksMinYOnward, span * blocksPerSpan, block, y);
        if (y < spanBox.minY) {
            lowerMinYOnward(copies.spansMinYOnward, 0, span, y);
        }
    }
    widen(blockBox, x, y);
    widen(spanBox, x, y);
}

// A body's copy after a push moved it. Only its position changed, and a body that is pushed
// could push before, so it stops being able to only by leaving the finite range.
void followPushed(const Copies& copies, std::int32_t index, const Body& body) {
    copies.x[index] = body.x;
    copies.y[index] = body.y;
    if (!std::isfinite(body.x) || !std::isfinite(body.y)) {
        copies.group[index] = std::numeric_limits<double>::quiet_NaN();
    } else if (copies.blocks != nullptr) {
        widenAfterPush(copies, index, body.x, body.y);
    }
}

// The search for the next candidate of a row, for the widest vectors the processor has: through
// every body in small worlds, through the near blocks in large ones. Chosen once per phase.
class CandidateSearch {
public:
    CandidateSearch(const Copies& copies, std::int32_t count)
        : copies_{{copies.x, copies.y, copies.radius, copies.group},
                  copies.blocks,
                  copies.spans,
                  copies.blocksMinYOnward,
                  copies.spansMinYOnward,
                  blocksFor(count),
                  spansFor(count)} {
#if ORV_ROW_SCAN_AVX
        if (processorHasAvx()) {
            everyBody_ = nextCandidateAvx;
            nearBlocks_ = nextNearCandidateAvx;
        }
#endif
    }

    // The next candidate from `from` on, or count.
    std::int32_t next(std::int32_t from, std::int32_t count, const Body& outer, double far) const {
        if (copies_.blocks == nullptr) {
            return everyBody_(copies_.bodies, from, count, outer);
        }
        return nearBlocks_(copies_, from, count, outer, far);
    }

private:
    BoxedCopies copies_;
    std::int32_t (*everyBody_)(const RowCopies&, std::int32_t, std::int32_t, const Body&) = nextCandidateSse2;
    std::int32_t (*nearBlocks_)(const BoxedCopies&, std::int32_t, std::int32_t, const Body&,
                                double) = nextNearCandidateSse2;
};

std::int32_t padded(std::int32_t count) {
    return (count + padding - 1) / padding * padding;
}

// The least minY of every box and of the boxes after it in its run of `run` consecutive boxes
// (a span's blocks, or every span).
void gatherMinYOnward(const BlockBox* boxes, double* minYOnward, std::int32_t count, std::int32_t run) {
    for (std::int32_t i = count - 1; i >= 0; --i) {
        const bool lastOfRun = (i + 1) % run == 0 || i + 1 == count;
        minYOnward[i] = lastOfRun ? boxes[i].minY : std::min(boxes[i].minY, minYOnward[i + 1]);
    }
}

#ifdef ORV_VALIDATE

bool contains(const BlockBox& box, const Body& body) {
    return box.minX <= body.x && body.x <= box.maxX && box.minY <= body.y && body.y <= box.maxY;
}

// One body's copies equal to the body (a body that can never push with a NaN group), and, in a
// large world, its position within its block's and its span's boxes.
void validateCopy(const Copies& copies, std::int32_t index, const Body& body) {
    ORV_INVARIANT(sameBits(copies.x[index], body.x) && sameBits(copies.y[index], body.y), index);
    ORV_INVARIANT(sameBits(copies.radius[index], body.radius), index);
    if (neverPushes(body)) {
        ORV_INVARIANT(std::isnan(copies.group[index]), index);
        return;
    }
    ORV_INVARIANT(sameBits(copies.group[index], body.group), index);
    if (copies.blocks != nullptr) {
        ORV_INVARIANT(contains(copies.blocks[index / blockSize], body), index);
        ORV_INVARIANT(contains(copies.spans[index / (blockSize * blocksPerSpan)], body), index);
    }
}

// The least minY onward of the blocks of one span, and of every span: each the least minY of
// its box and of every box after it in its run, exactly.
void validateMinYOnward(const Copies& copies, std::int32_t count, std::int32_t span) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const std::int32_t first = span * blocksPerSpan;
    const std::int32_t end = std::min(first + blocksPerSpan, blocksFor(count));
    double onward = infinity;
    for (std::int32_t block = end - 1; block >= first; --block) {
        onward = std::min(onward, copies.blocks[block].minY);
        ORV_INVARIANT(copies.blocksMinYOnward[block] == onward, block);
    }
    onward = infinity;
    for (std::int32_t s = spansFor(count) - 1; s >= 0; --s) {
        onward = std::min(onward, copies.spans[s].minY);
        ORV_INVARIANT(copies.spansMinYOnward[s] == onward, s);
    }
}

// Every copy, box and least minY onward, the padding never a candidate, and largestRadius at
// least every radius of a body that may push (the row's far bound rests on it).
void validateCopies(const PhysicsWorld& world, const Copies& copies, double largestRadius) {
    const std::int32_t count = world.bodyCount;
    for (std::int32_t i = 0; i < count; ++i) {
        const Body& body = world.bodies[i];
        validateCopy(copies, i, body);
        ORV_INVARIANT(neverPushes(body) || body.radius <= largestRadius, i);
    }
    for (std::int32_t i = count; i < padded(count); ++i) {
        ORV_INVARIANT(std::isnan(copies.group[i]), i);
    }
    if (copies.blocks != nullptr) {
        for (std::int32_t span = 0; span < spansFor(count); ++span) {
            validateMinYOnward(copies, count, span);
        }
    }
}

// After a push in row j: the copies of both bodies, their boxes, and the least minY onward of
// their spans.
void validatePush(const Copies& copies, std::int32_t count, const Body* bodies, std::int32_t j,
                  std::int32_t l) {
    for (const std::int32_t index : {l, j}) {
        validateCopy(copies, index, bodies[index]);
        if (copies.blocks != nullptr) {
            validateMinYOnward(copies, count, index / (blockSize * blocksPerSpan));
        }
    }
}

// The proof's conclusion for the inner bodies a search passed over, from `from` up to the
// candidate it found: none of them pushes with the outer body as it stands. In large worlds,
// where this costs a look at every body in every row, only rows spaced so that about
// directCheckBodies bodies a row are looked at, on average.
void validateSkipped(const Body* bodies, std::int32_t count, std::int32_t j, std::int32_t from,
                     std::int32_t found) {
    constexpr std::int32_t directCheckBodies = 2048;
    if (j % (count / directCheckBodies + 1) != 0 || neverPushes(bodies[j])) {
        return;  // not a sampled row, or one that ended when its body left the finite range
    }
    for (std::int32_t l = from; l < found; ++l) {
        ORV_INVARIANT(!measurePair(bodies[j], bodies[l]).pushes, l);
    }
}

#endif

// Copies every body and boxes the blocks and spans; returns the largest radius of a body that
// may push (-inf when none may).
double copyAll(const PhysicsWorld& world, const Copies& copies) {
    const std::int32_t count = world.bodyCount;
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const BlockBox empty{infinity, -infinity, infinity, -infinity};
    if (copies.blocks != nullptr) {
        std::fill_n(copies.blocks, blocksFor(count), empty);
        std::fill_n(copies.spans, spansFor(count), empty);
    }
    double largestRadius = -infinity;
    for (std::int32_t i = 0; i < count; ++i) {
        const Body& body = world.bodies[i];
        copyBody(copies, i, body);
        if (!neverPushes(body)) {
            if (copies.blocks != nullptr) {
                widenBoxes(copies, i, body);
            }
            largestRadius = std::max(largestRadius, body.radius);
        }
    }
    for (std::int32_t i = count; i < padded(count); ++i) {
        copies.group[i] = std::numeric_limits<double>::quiet_NaN();
        copies.x[i] = copies.y[i] = copies.radius[i] = 0.0;
    }
    if (copies.blocks != nullptr) {
        gatherMinYOnward(copies.blocks, copies.blocksMinYOnward, blocksFor(count), blocksPerSpan);
        gatherMinYOnward(copies.spans, copies.spansMinYOnward, spansFor(count), spansFor(count));
    }
    ORV_VALIDATED(validateCopies(world, copies, largestRadius));
    return largestRadius;
}

void scanRows(PhysicsWorld& world, const Copies& copies) {
    const std::int32_t count = world.bodyCount;
    Body* bodies = world.bodies.data();
    const double largestRadius = copyAll(world, copies);
    AxisDirections directions;
    const CandidateSearch search(copies, count);
    for (std::int32_t j = 0; j < count; ++j) {
        Body& outer = bodies[j];
        double far = (largestRadius + outer.radius) * farSlack;
        if (!(far >= farFloor)) {
            far = std::numeric_limits<double>::infinity();  // skips nothing
        }
        std::int32_t from = 0;
        for (std::int32_t l = search.next(from, count, outer, far); l < count;
             from = l + 1, l = search.next(from, count, outer, far)) {
            ORV_VALIDATED(validateSkipped(bodies, count, j, from, l));
            if (neverPushes(outer)) {
                break;  // pushed out of the finite range earlier in this row: the row is done
            }
            Body& inner = bodies[l];
            const PairMeasure pair = measurePair(outer, inner);
            if (pair.pushes) {
                pushApart(outer, inner, pair.overlap, directions.between(outer, inner));
                followPushed(copies, l, inner);
                if (l != j) {
                    followPushed(copies, j, outer);
                }
                ORV_VALIDATED(validatePush(copies, count, bodies, j, l));
            }
        }
        ORV_VALIDATED(validateSkipped(bodies, count, j, from, count));
    }
    ORV_VALIDATED(validateCopies(world, copies, largestRadius));
}

}  // namespace

void separateByRowScan(PhysicsWorld& world, SmallWorldCopies& copies) {
    scanRows(world, {copies.x, copies.y, copies.radius, copies.group, nullptr, nullptr, nullptr, nullptr});
}

bool RowScanStorage::reserveFor(std::int32_t bodyCount) {
    const std::size_t size = static_cast<std::size_t>(padded(bodyCount));
    const std::size_t blocks = static_cast<std::size_t>(blocksFor(bodyCount));
    const std::size_t spans = static_cast<std::size_t>(spansFor(bodyCount));
    return x_.growTo(size) && y_.growTo(size) && radius_.growTo(size) && group_.growTo(size) &&
           blocks_.growTo(blocks) && spans_.growTo(spans) && blocksMinYOnward_.growTo(blocks) &&
           spansMinYOnward_.growTo(spans);
}

void RowScanStorage::separate(PhysicsWorld& world) {
    scanRows(world, {&x_[0], &y_[0], &radius_[0], &group_[0], &blocks_[0], &spans_[0], &blocksMinYOnward_[0],
                     &spansMinYOnward_[0]});
}
