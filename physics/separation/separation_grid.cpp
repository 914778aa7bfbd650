// The grid path of the separation phase. Each row j is run as written, pair by pair in
// increasing l, but only over the candidates that the cells around body j yield (plus the
// large bodies): every other inner body is far enough that it provably cannot push (see
// cellOf and separateRowOfGridded). Among the candidates the row takes the lowest index that
// pushes with body j where it stands, pushes it as written, and looks again above it with
// body j's new position: inner bodies not yet visited in a row do not move during it.
#include "../exact_arithmetic.h"

#include "separation_grid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "../physics_world.h"
#include "pair_separation.h"
#include "validation.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ORV_GRID_SSE2 1
#endif

namespace {

constexpr std::int32_t noEntry = -1;
constexpr std::int32_t noSlot = -1;
constexpr std::int32_t noBody = std::numeric_limits<std::int32_t>::max();  // above every index

// Cell coordinates are clamped to +-2^30, so that neighbouring coordinates never overflow and
// no coordinate equals the one in emptyKey.
constexpr double cellLimit = 0x1p30;
constexpr std::uint64_t emptyKey = 0x7fffffff7fffffffull;
static_assert(cellLimit + 1 < 0x7fffffff, "a neighbour's coordinate fits and is never emptyKey's");

// Radii beyond radiusCeiling are always large, so that the cells stay finite, and radiusFloor
// keeps the cell width and margins, and the squares of differences beyond them, normal doubles.
constexpr double radiusCeiling = 0x1p900;
constexpr double radiusFloor = 0x1p-500;
static_assert(radiusCeiling <= 0x1p1020, "cells of up to 8 radii wide stay finite");
static_assert(radiusFloor >= 0x1p-511, "the square of every difference beyond 2 radii stays normal");

// The near square around (x, y): whether fl(|px - x|) < bound and fl(|py - y|) < bound, both in
// one register where SSE2 is there (the same subtractions, absolute values and ordered
// comparisons, lane by lane, so the same outcome as the scalar test).
class NearSquare {
public:
    NearSquare(double x, double y, double bound) {
#ifdef ORV_GRID_SSE2
        centre_ = _mm_set_pd(y, x);
        bound_ = _mm_set1_pd(bound);
        magnitude_ = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffll));
#else
        x_ = x;
        y_ = y;
        bound_ = bound;
#endif
    }

    // xy: a position's x, its y right after it.
    bool contains(const double* xy) const {
#ifdef ORV_GRID_SSE2
        const __m128d distance = _mm_and_pd(_mm_sub_pd(_mm_loadu_pd(xy), centre_), magnitude_);
        return _mm_movemask_pd(_mm_cmplt_pd(distance, bound_)) == 3;
#else
        return (std::fabs(xy[0] - x_) < bound_) & (std::fabs(xy[1] - y_) < bound_);
#endif
    }

private:
#ifdef ORV_GRID_SSE2
    __m128d centre_;
    __m128d bound_;
    __m128d magnitude_;  // every bit but the sign
#else
    double x_;
    double y_;
    double bound_;
#endif
};

static_assert(offsetof(Body, y) == offsetof(Body, x) + sizeof(double), "a wanderer's y right after its x");

std::uint64_t keyOf(std::int32_t cellX, std::int32_t cellY) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cellX)) << 32) |
           static_cast<std::uint32_t>(cellY);
}

// Groups that compare equal hash alike: -0 is taken as +0 (a gridded body's group is not NaN).
std::uint32_t hashOf(std::uint64_t key, double group) {
    const double zeroAsPlus = group + 0.0;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &zeroAsPlus, sizeof bits);
    return static_cast<std::uint32_t>(((key ^ (bits * 0xC2B2AE3D27D4EB4Full)) * 0x9E3779B97F4A7C15ull) >> 32);
}

// An insertion sort, for the typical radius's sample of up to 63. (Our own, not std::sort,
// whose instantiations a debug build would export from the library.)
void sortAscending(double* values, std::int32_t count) {
    for (std::int32_t i = 1; i < count; ++i) {
        const double value = values[i];
        std::int32_t k = i;
        for (; k > 0 && values[k - 1] > value; --k) {
            values[k] = values[k - 1];
        }
        values[k] = value;
    }
}

}  // namespace

bool SeparationGrid::reserveFor(std::int32_t bodyCount) {
    const std::size_t bodies = static_cast<std::size_t>(bodyCount);
    std::size_t slots = 64;
    while (slots < 2 * bodies) {
        slots *= 2;
    }
    // A cell built with n entries has room for 2n + 2, at most 4 entries a body (where pushes
    // crowd bodies together, a cell may take in twice its bodies); what is left gives new
    // cells room for newCellRoom entries each.
    const std::size_t entries = 5 * bodies + 64;
    if (!places_.growTo(bodies) || !entries_.growTo(entries) || !wanderers_.growTo(bodies) ||
        !candidates_.growTo(bodies) || !large_.growTo(bodies) || !cells_.growTo(slots) ||
        !usedSlots_.growTo(slots)) {
        return false;
    }
    slotMask_ = static_cast<std::uint32_t>(slots - 1);
    entryCapacity_ = static_cast<std::int32_t>(entries);
    return true;
}

// The median of up to 63 positive finite radii of bodies spread evenly over the index range, or
// +inf when none of them has one (then only radii beyond radiusCeiling are large).
double SeparationGrid::typicalRadius() const {
    double sample[63];
    std::int32_t taken = 0;
    const std::int32_t stride = count_ / 63 + 1;
    for (std::int32_t i = 0; i < count_ && taken < 63; i += stride) {
        const double radius = bodies_[i].radius;
        if (places_[i].role == Role::gridded && radius > 0.0 && radius < INFINITY) {
            sample[taken++] = radius;
        }
    }
    if (taken == 0) {
        return INFINITY;
    }
    sortAscending(sample, taken);
    return sample[taken / 2];
}

// How many bodies that may push have a radius beyond the given one.
std::int32_t SeparationGrid::countAbove(double radius) const {
    std::int32_t above = 0;
    for (std::int32_t i = 0; i < count_; ++i) {
        above += places_[i].role != Role::inert && bodies_[i].radius > radius;
    }
    return above;
}

// Sorts the bodies into inert, large and gridded, and sizes the cells. False when no pair can
// push at all: every radius is <= 0 or NaN, so every reach is <= 0 or NaN.
bool SeparationGrid::classify(const PhysicsWorld& world) {
    count_ = world.bodyCount;
    bodies_ = world.bodies.data();
    const Body* bodies = bodies_;
    bool positive = false;
    for (std::int32_t i = 0; i < count_; ++i) {
        const Body& body = bodies[i];
        if (neverPushes(body)) {
            places_[i].role = Role::inert;
            continue;
        }
        places_[i].role = Role::gridded;
        positive = positive || body.radius > 0.0;
    }
    if (!positive) {
        return false;
    }
    // Large: beyond twice the typical radius, so that a few larger bodies do not make every
    // cell larger; or, when that would make many large (each costs a row over every body and
    // a candidate in every row), beyond four or eight times it.
    const double typical = typicalRadius();
    const std::int32_t fewLarge = 16 + count_ / 256;
    double largeAbove = std::min(2.0 * typical, radiusCeiling);
    for (int doubling = 0; doubling < 2 && countAbove(largeAbove) > fewLarge; ++doubling) {
        largeAbove = std::min(2.0 * largeAbove, radiusCeiling);
    }
    largeCount_ = 0;
    double gridRadius = 0.0;  // the largest radius of a gridded body
    for (std::int32_t i = 0; i < count_; ++i) {
        if (places_[i].role != Role::gridded) {
            continue;
        }
        const double radius = bodies[i].radius;
        if (radius > largeAbove) {
            places_[i].role = Role::large;
            large_[largeCount_++] = i;
        } else {
            gridRadius = std::max(gridRadius, radius);
        }
    }
    // With every gridded radius <= 0 no two gridded bodies can push each other, nor can one
    // push itself: only the large bodies are candidates, and the cells stay empty.
    gridRadius_ = gridRadius;
    cellsInUse_ = gridRadius > 0.0;
    ORV_VALIDATED(gathers_ = 0);
    if (!cellsInUse_) {
        ORV_VALIDATED(validateSizes());
        return true;
    }
    // r >= every gridded radius. The cell width w is the least power of two >= needed
    // >= cellsPerRadius r (1 - u)(1 + widthSlack)(1 - u) >= 2.375r (1 + 2^-20), u = 2^-53, so
    // w < 4.75r (1 + 2^-18).
    // What w leaves beyond 2r is shared by the two margins: with
    // L = fl(w - fl(2r (1 + leftoverSlack))), they are at most fl(L / 4) and fl(3L / 4) (less
    // when w is much larger than 2r, to keep the near square small), together at most
    // L (1 + u) <= w - 2r (1 + 2^-17)(1 - u)^2 + 2uw <= w - 2r (1 + 2^-18) (as w <= 8r). Wider
    // cells would leave wider margins but hold more bodies, which every gather reads: in a crowd
    // of radii 4 to 12 (cells of 32 rather than 64 with 3r) the phase took a quarter less time.
    // The row gathers again when body j moves beyond queryMargin, and a body is put in a new cell
    // when it moves beyond homeMargin; in worlds where pushes move bodies far, gathering is the
    // dearer of the two.
    // nearBound = fl(fl(2r (1 + nearSlack)) + queryMargin) >= (2r (1 + 2^-18)(1 - u) + queryMargin)(1 - u),
    // so nearBound (1 - u) - queryMargin >= 2r (1 + 2^-18)(1 - u)^3 - 2u queryMargin >= 2r (1 + 2^-20).
    // These are the bounds separateRowOfGridded needs; validateSizes checks both, exactly, and
    // that both margins are positive.
    // The slacks. leftoverSlack and nearSlack carry these bounds through rounding: without
    // either, a bound misses by some units in the last place of 2r (validateSizes finds it
    // wherever the margins take all that w leaves). widthSlack only keeps w from falling a
    // rounding below 2.375r; the bounds hold for every w >= 2.375r (1 - u), and the grid's
    // results do not depend on w, so it cannot change a result.
    constexpr double cellsPerRadius = 2.375;
    constexpr double widthSlack = 0x1p-19;
    constexpr double leftoverSlack = 0x1p-17;
    constexpr double nearSlack = 0x1p-18;
    const double r = std::max(gridRadius, radiusFloor);
    const double needed = (cellsPerRadius * r) * (1.0 + widthSlack);
    int exponent = 0;
    const double fraction = std::frexp(needed, &exponent);
    cellWidth_ = std::ldexp(1.0, fraction == 0.5 ? exponent - 1 : exponent);
    cellsPerUnit_ = 1.0 / cellWidth_;
    const double leftover = cellWidth_ - (2.0 * r) * (1.0 + leftoverSlack);
    homeMargin_ = std::min(leftover * 0.25, r * 0.5);
    queryMargin_ = std::min(leftover * 0.75, r);
    nearBound_ = (2.0 * r) * (1.0 + nearSlack) + queryMargin_;
    ORV_VALIDATED(validateSizes());

    // Every wanderer costs a look in every row, and building the cells costs a look at every
    // body; this many between builds keeps both small.
    wandererLimit_ = 32 + count_ / 128;
    for (std::uint32_t slot = 0; slot <= slotMask_; ++slot) {
        cells_[slot].key = emptyKey;  // the table may have shrunk since the last phase
    }
    usedSlotCount_ = 0;
    build();
    return true;
}

// The cell of a finite coordinate: floor(c / w), clamped to +-2^30. Since w is a power of two,
// so is 1 / w, and c (1 / w) is the rounded c / w, which is exact unless it falls below the
// normal range, where it may round; so a coordinate lies in [k w, (k + 1) w) of its cell k, but
// for at most 2^-1022 w. Clamping is monotonic: a clamped coordinate lies beyond the edge of
// its cell. Hence if two coordinates' cells differ by 2 or more, the coordinates differ by more
// than w - 2^-1021 w.
std::int32_t SeparationGrid::cellOf(double coordinate) const {
    const double cells = std::min(std::max(coordinate * cellsPerUnit_, -cellLimit), cellLimit);
    const std::int32_t truncated = static_cast<std::int32_t>(cells);  // exact: |cells| <= 2^30
    return cells < truncated ? truncated - 1 : truncated;
}

std::int32_t SeparationGrid::findSlot(std::uint64_t key, double group) const {
    for (std::uint32_t slot = hashOf(key, group) & slotMask_;; slot = (slot + 1) & slotMask_) {
        if (cells_[slot].key == key && cells_[slot].group == group) {
            return static_cast<std::int32_t>(slot);
        }
        if (cells_[slot].key == emptyKey) {
            return noSlot;
        }
    }
}

// A new cell, without room yet, for a key not in the table.
std::int32_t SeparationGrid::addSlot(std::uint64_t key, double group) {
    std::uint32_t slot = hashOf(key, group) & slotMask_;
    while (cells_[slot].key != emptyKey) {
        slot = (slot + 1) & slotMask_;
    }
    cells_[slot] = {key, group, 0, 0, 0};
    usedSlots_[usedSlotCount_++] = static_cast<std::int32_t>(slot);
    ++cellsAdded_;
    return static_cast<std::int32_t>(slot);
}

// Puts every gridded body in the cell of where it stands now, its home, and empties the list of
// wanderers. There is at most one cell per gridded body, so the table is at most half full.
void SeparationGrid::build() {
    for (std::int32_t u = 0; u < usedSlotCount_; ++u) {
        cells_[usedSlots_[u]].key = emptyKey;
    }
    usedSlotCount_ = 0;
    ++cellsAdded_;  // the slots kept by nearCells are emptied, even when no cell comes back
    wandererCount_ = 0;
    wandererLooks_ = 0;
    for (std::int32_t i = 0; i < count_; ++i) {
        if (places_[i].role == Role::gridded) {
            const std::uint64_t key = keyOf(cellOf(bodies_[i].x), cellOf(bodies_[i].y));
            std::int32_t slot = findSlot(key, bodies_[i].group);
            if (slot == noSlot) {
                slot = addSlot(key, bodies_[i].group);
            }
            places_[i].slot = slot;
            ++cells_[slot].end;  // counts the cell's bodies for now
        }
    }
    std::int32_t next = 0;
    for (std::int32_t u = 0; u < usedSlotCount_; ++u) {
        Cell& cell = cells_[usedSlots_[u]];
        const std::int32_t bodies = cell.end;
        cell.first = cell.end = next;
        cell.limit = next + 2 * bodies + 2;
        next = cell.limit;
    }
    entriesUsed_ = next;
    for (std::int32_t i = 0; i < count_; ++i) {
        places_[i].entry = noEntry;
        if (places_[i].role == Role::gridded) {
            const Body& body = bodies_[i];
            const std::int32_t e = cells_[places_[i].slot].end++;
            entries_[e] = {body.x, body.y, body.radius, i};
            places_[i].entry = e;
            places_[i].homeX = body.x;
            places_[i].homeY = body.y;
        }
    }
    ORV_VALIDATED(validateCells());
}

void SeparationGrid::leaveCell(std::int32_t index) {
    const std::int32_t e = places_[index].entry;
    const std::int32_t last = --cells_[places_[index].slot].end;
    if (e != last) {
        entries_[e] = entries_[last];
        places_[entries_[e].index].entry = e;
    }
    places_[index].entry = noEntry;
}

// Into the cell of the given key, or, when that cell has no room left (or no room is left for
// a new cell), among the wanderers. New cells take their room from what the built cells left,
// at least n + 64 entries for n bodies, so there are at most n + (n + 64) / 4 cells: the table,
// of at least 2n and 64 slots, always has empty slots.
void SeparationGrid::enterCell(std::int32_t index, std::uint64_t key) {
    constexpr std::int32_t newCellRoom = 4;
    const Body& body = bodies_[index];
    std::int32_t slot = findSlot(key, body.group);
    if (slot == noSlot && entriesUsed_ + newCellRoom <= entryCapacity_) {
        slot = addSlot(key, body.group);
        cells_[slot].first = cells_[slot].end = entriesUsed_;
        entriesUsed_ += newCellRoom;
        cells_[slot].limit = entriesUsed_;
    }
    if (slot == noSlot || cells_[slot].end == cells_[slot].limit) {
        wanderers_[wandererCount_++] = index;
        if (wandererCount_ > wandererLimit_) {
            build();
        }
        return;
    }
    const std::int32_t e = cells_[slot].end++;
    entries_[e] = {body.x, body.y, body.radius, index};
    places_[index].entry = e;
    places_[index].slot = slot;
}

// Keeps the cells true after a body was pushed: a gridded body in a cell stays less than
// homeMargin from its home (in each coordinate, exactly: with m a double, fl(|d|) < m implies
// |d| < m, since |d| >= m would round to at least m), and its home in that cell. A body that
// left the finite range is inert now.
void SeparationGrid::follow(const Body& body, std::int32_t index) {
    if (places_[index].role != Role::gridded || !cellsInUse_) {
        if (neverPushes(body)) {
            places_[index].role = Role::inert;
        }
        return;
    }
    const std::int32_t e = places_[index].entry;
    if (neverPushes(body)) {
        places_[index].role = Role::inert;
        if (e != noEntry) {
            leaveCell(index);
        }
        return;
    }
    if (e == noEntry) {
        return;  // a wanderer is looked at where it stands
    }
    entries_[e].x = body.x;
    entries_[e].y = body.y;
    if (std::fabs(body.x - places_[index].homeX) < homeMargin_ &&
        std::fabs(body.y - places_[index].homeY) < homeMargin_) {
        return;
    }
    places_[index].homeX = body.x;
    places_[index].homeY = body.y;
    const std::uint64_t key = keyOf(cellOf(body.x), cellOf(body.y));
    if (key != cells_[places_[index].slot].key) {
        leaveCell(index);
        enterCell(index, key);
    }
}

// The inner bodies above `visited` that may push with body j while it stays within
// queryMargin of (x, y), as copies of their positions and radii, in no order: the large bodies
// of body j's group, and the gridded bodies of its group that lie within nearBound of it in x
// and y and either are in the 3 by 3 cells of that group around (x, y) or wander. (Bodies of
// another group never push with it.) Each body is written once at most, in a cell, among the
// wanderers or among the large bodies, so the copies never outrun the room for every body.
std::int32_t SeparationGrid::gatherCandidates(double x, double y, double group, std::int32_t visited) {
    ORV_VALIDATED(++gathers_);
    // Locals, so that the stores into the candidates cannot make the compiler read the grid's
    // members again for every body.
    Entry* const candidates = &candidates_[0];
    const Entry* const entries = &entries_[0];
    const NearSquare near(x, y, nearBound_);
    std::int32_t found = 0;
    if (cellsInUse_) {
        const NearCells& around = nearCells(cellOf(x), cellOf(y), group);
        for (std::int32_t k = 0; k < around.count; ++k) {
            const Cell& cell = cells_[around.slots[k]];
            // Without a branch on the filter, whose outcome is hard to predict.
            for (const Entry* entry = entries + cell.first; entry != entries + cell.end; ++entry) {
                candidates[found] = *entry;
                found += (entry->index > visited) & near.contains(&entry->x);
            }
        }
        for (std::int32_t w = 0; w < wandererCount_; ++w) {
            const std::int32_t index = wanderers_[w];
            const Body& body = bodies_[index];
            candidates[found] = {body.x, body.y, body.radius, index};
            const bool inside = near.contains(&body.x);
            found +=
                (index > visited) & (places_[index].role == Role::gridded) & (body.group == group) & inside;
        }
    }
    for (std::int32_t i = 0; i < largeCount_; ++i) {
        const std::int32_t index = large_[i];
        const Body& body = bodies_[index];
        candidates[found] = {body.x, body.y, body.radius, index};
        found += (index > visited) & (body.group == group);
    }
    ORV_VALIDATED(validateGather(x, y, group, visited, found));
    return found;
}

// The slots of the 3 by 3 cells of the group around a cell, as the table holds them: kept from
// the last call while no cell has been added since, so that a row that gathers again without
// leaving its cell finds them without looking them up.
const SeparationGrid::NearCells& SeparationGrid::nearCells(std::int32_t cellX, std::int32_t cellY,
                                                           double group) {
    NearCells& cached = nearCells_;
    if (cached.cellsAdded == cellsAdded_ && cached.cellX == cellX && cached.cellY == cellY &&
        cached.group == group) {
        return cached;
    }
    cached = {cellX, cellY, group, cellsAdded_, {}, 0};
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            const std::int32_t slot = findSlot(keyOf(cellX + dx, cellY + dy), group);
            if (slot != noSlot) {
                cached.slots[cached.count++] = slot;
            }
        }
    }
    return cached;
}

// The least index above `visited` among the row's candidates that pushes with the outer body as
// it stands, by the written test on the copies (the same bits as on the bodies), or noBody. One
// pass over every candidate without a branch on the test, whose outcome is hard to predict:
// after a push only the outer body has moved, and the pass is taken again with it there.
std::int32_t SeparationGrid::firstPushing(const Body& outer, std::int32_t gathered,
                                          std::int32_t visited) const {
    const Entry* const candidates = &candidates_[0];
    // The least of two running minima, one per lane, so that each waits only for its own.
    std::int32_t first[2] = {noBody, noBody};
    const auto take = [&first, visited](int lane, bool pushes, std::int32_t index) {
        const std::int32_t mask = -static_cast<std::int32_t>(pushes & (index > visited));
        first[lane] = std::min(first[lane], (index & mask) | (noBody & ~mask));
    };
    std::int32_t c = 0;
#ifdef ORV_GRID_SSE2
    // Two at a time: ux * ux + uy * uy, its square root and the reach, lane by lane as written.
    const __m128d centre = _mm_loadu_pd(&outer.x);
    const __m128d radius = _mm_set1_pd(outer.radius);
    for (; c + 1 < gathered; c += 2) {
        const Entry& a = candidates[c];
        const Entry& b = candidates[c + 1];
        const __m128d ua = _mm_sub_pd(_mm_loadu_pd(&a.x), centre);
        const __m128d ub = _mm_sub_pd(_mm_loadu_pd(&b.x), centre);
        const __m128d sa = _mm_mul_pd(ua, ua);
        const __m128d sb = _mm_mul_pd(ub, ub);
        const __m128d dist = _mm_sqrt_pd(_mm_add_pd(_mm_unpacklo_pd(sa, sb), _mm_unpackhi_pd(sa, sb)));
        const __m128d reach = _mm_add_pd(_mm_set_pd(b.radius, a.radius), radius);
        const int pushes = _mm_movemask_pd(_mm_cmpgt_pd(reach, dist));
        take(0, (pushes & 1) != 0, a.index);
        take(1, (pushes & 2) != 0, b.index);
    }
#endif
    for (; c < gathered; ++c) {
        const Entry& inner = candidates[c];
        take(0, measureAgainst(outer, inner.x, inner.y, inner.radius, true).pushes, inner.index);
    }
    return std::min(first[0], first[1]);
}

// Why a gridded inner body l that is not gathered cannot push with gridded body j, while
// |x(j) - q| < queryMargin and |y(j) - q| < queryMargin for the point q it was gathered around
// (the row gathers again when body j leaves that square). With r, w and the margins from
// classify, and u = 2^-53, it is enough that in x or in y, say x,
//   |x(l) - x(j)| > v = 2r (1 + 2^-21):
// rounding is monotonic, so |ux| = fl(|x(l) - x(j)|) >= fl(v) >= v (1 - u), and
// dist >= fl(sqrt(fl(ux * ux))) >= |ux| (1 - u)^2 (ux * ux is normal, as |ux| > 2^-499; if it
// overflows, dist = +inf), so dist >= v (1 - u)^3 > 2r. Both radii are <= r, so
// reach = fl(radius(l) + radius(j)) <= fl(2r) = 2r < dist, and the written test fails.
// - l is of another group than body j (its cells are another group's): the written test fails.
// - l is in a cell, and its home lies outside the 3 by 3 cells around q: |home(l) - q| >
//   w - 2^-1021 w (see cellOf) and |x(l) - home(l)| < homeMargin (see follow), so
//   |x(l) - x(j)| > w - 2^-1021 w - homeMargin - queryMargin >= 2r (1 + 2^-18) - 2^-1021 w > v.
// - l (in a cell or wandering) lies outside the near square: fl(|x(l) - q|) >= nearBound, so |x(l) - q| >= nearBound (1 - u)
//   and |x(l) - x(j)| > nearBound (1 - u) - queryMargin >= 2r (1 + 2^-20) > v.
void SeparationGrid::separateRowOfGridded(PhysicsWorld& world, std::int32_t j, AxisDirections& directions) {
    Body* bodies = world.bodies.data();
    Body& outer = bodies[j];
    std::int32_t visited = -1;  // pairs (j, l) with l <= visited are done
    for (;;) {
        // Every gather looks at every wanderer. Once those looks number more than the bodies,
        // they have cost about what building the cells again costs, which leaves no wanderer.
        wandererLooks_ += wandererCount_;
        if (wandererLooks_ > count_) {
            build();
        }
        const double queryX = outer.x;
        const double queryY = outer.y;
        const std::int32_t gathered = gatherCandidates(queryX, queryY, outer.group, visited);
        // Body j's own copy, kept where body j stands, for its self-pair.
        std::int32_t self = -1;
        for (std::int32_t c = 0; c < gathered; ++c) {
            self = candidates_[c].index == j ? c : self;
        }
        for (;;) {
            const std::int32_t l = firstPushing(outer, gathered, visited);
            ORV_VALIDATED(validateFirstPushing(outer, gathered, visited, l));
            if (l == noBody) {
                return;
            }
            Body& inner = bodies[l];
            const PairMeasure pair = measurePair(outer, inner);
            pushApart(outer, inner, pair.overlap, directions.between(outer, inner));
            visited = l;
            follow(inner, l);
            if (l != j) {
                follow(outer, j);
            }
            ORV_VALIDATED(validateBody(l));
            ORV_VALIDATED(validateBody(j));
            if (neverPushes(outer)) {
                return;
            }
            if (self >= 0) {
                candidates_[self].x = outer.x;
                candidates_[self].y = outer.y;
            }
            if (!(std::fabs(outer.x - queryX) < queryMargin_ && std::fabs(outer.y - queryY) < queryMargin_)) {
                break;
            }
        }
    }
}

// A large body's row visits every inner body that may still push.
void SeparationGrid::separateRowOfLarge(PhysicsWorld& world, std::int32_t j, AxisDirections& directions) {
    Body* bodies = world.bodies.data();
    Body& outer = bodies[j];
    for (std::int32_t l = 0; l < count_; ++l) {
        if (places_[l].role == Role::inert) {
            continue;
        }
        if (neverPushes(outer)) {
            return;
        }
        Body& inner = bodies[l];
        const PairMeasure pair = measurePair(outer, inner);
        if (pair.pushes) {
            pushApart(outer, inner, pair.overlap, directions.between(outer, inner));
            follow(inner, l);
            if (l != j) {
                follow(outer, j);
            }
            ORV_VALIDATED(validateBody(l));
            ORV_VALIDATED(validateBody(j));
        }
    }
}

void SeparationGrid::separate(PhysicsWorld& world) {
    if (!classify(world)) {
        return;
    }
    AxisDirections directions;
    for (std::int32_t j = 0; j < count_; ++j) {
        switch (places_[j].role) {
        case Role::inert: break;
        case Role::large: separateRowOfLarge(world, j, directions); break;
        case Role::gridded: separateRowOfGridded(world, j, directions); break;
        }
    }
    ORV_VALIDATED(validateCells());
}

#ifdef ORV_VALIDATE

// The sizes and margins as the proofs in classify and separateRowOfGridded need them, and every
// body in the role classify gave it.
void SeparationGrid::validateSizes() const {
    for (std::int32_t i = 0; i < count_; ++i) {
        ORV_INVARIANT((places_[i].role == Role::inert) == neverPushes(bodies_[i]), i);
        ORV_INVARIANT(places_[i].role != Role::gridded || bodies_[i].radius <= gridRadius_, i);
        ORV_INVARIANT((places_[i].role == Role::large) == isLarge(i), i);
    }
    for (std::int32_t k = 1; k < largeCount_; ++k) {
        ORV_INVARIANT(large_[k - 1] < large_[k], k);
    }
    if (!cellsInUse_) {
        ORV_INVARIANT(!(gridRadius_ > 0.0), count_);
        return;
    }
    const double r = std::max(gridRadius_, radiusFloor);
    ORV_INVARIANT(r <= radiusCeiling, count_);
    int exponent = 0;
    ORV_INVARIANT(std::frexp(cellWidth_, &exponent) == 0.5, exponent);  // a power of two
    ORV_INVARIANT(cellsPerUnit_ * cellWidth_ == 1.0, exponent);         // exactly its inverse
    ORV_INVARIANT(homeMargin_ > 0.0 && queryMargin_ > 0.0, count_);
    // homeMargin + queryMargin <= w - 2r (1 + 2^-18): a body outside the 3 by 3 cells is far.
    ORV_INVARIANT(
        signOfExactSum({cellWidth_, -2.0 * r, -2.0 * r * 0x1p-18, -homeMargin_, -queryMargin_}) >= 0, count_);
    // nearBound (1 - u) - queryMargin >= 2r (1 + 2^-20): a body outside the near square is far.
    ORV_INVARIANT(
        signOfExactSum({nearBound_, -nearBound_ * 0x1p-53, -queryMargin_, -2.0 * r, -2.0 * r * 0x1p-20}) >= 0,
        count_);
}

bool SeparationGrid::isWanderer(std::int32_t index) const {
    for (std::int32_t w = 0; w < wandererCount_; ++w) {
        if (wanderers_[w] == index) {
            return true;
        }
    }
    return false;
}

bool SeparationGrid::isLarge(std::int32_t index) const {
    const std::int32_t* const end = &large_[0] + largeCount_;
    const std::int32_t* const at = std::lower_bound(&large_[0], end, index);
    return at != end && *at == index;
}

// One body where the cells and the lists say it is: a gridded body in the cell its home says,
// with its position in its entry and within homeMargin of its home, or among the wanderers; a
// large body in the list of large ones; a body that can no longer push inert and in no cell.
void SeparationGrid::validateBody(std::int32_t index) const {
    const Body& body = bodies_[index];
    ORV_INVARIANT((places_[index].role == Role::inert) == neverPushes(body), index);
    if (places_[index].role == Role::large) {
        ORV_INVARIANT(isLarge(index), index);
    }
    if (!cellsInUse_) {
        return;  // no cell was built in this phase
    }
    const std::int32_t e = places_[index].entry;
    if (places_[index].role != Role::gridded) {
        ORV_INVARIANT(e == noEntry, index);
        return;
    }
    ORV_INVARIANT(body.radius <= gridRadius_, index);
    if (e == noEntry) {
        ORV_INVARIANT(isWanderer(index), index);
        return;
    }
    ORV_INVARIANT(!isWanderer(index), index);
    ORV_INVARIANT(places_[index].slot >= 0 && static_cast<std::uint32_t>(places_[index].slot) <= slotMask_,
                  index);
    const Cell& cell = cells_[places_[index].slot];
    ORV_INVARIANT(cell.first <= e && e < cell.end, index);
    ORV_INVARIANT(entries_[e].index == index, index);
    ORV_INVARIANT(sameBits(entries_[e].x, body.x) && sameBits(entries_[e].y, body.y), index);
    ORV_INVARIANT(sameBits(entries_[e].radius, body.radius), index);
    ORV_INVARIANT(cell.key == keyOf(cellOf(places_[index].homeX), cellOf(places_[index].homeY)), index);
    ORV_INVARIANT(cell.group == body.group, index);
    ORV_INVARIANT(std::fabs(body.x - places_[index].homeX) < homeMargin_, index);
    ORV_INVARIANT(std::fabs(body.y - places_[index].homeY) < homeMargin_, index);
}

// The table and the cells: every used slot found by its key and group, the cells' room laid out
// one after the other in the order they were made, every entry naming a gridded body that names
// it back; the wanderers no more than their limit; and every body as validateBody has it.
void SeparationGrid::validateCells() const {
    if (!cellsInUse_) {
        return;
    }
    std::int32_t used = 0;
    for (std::uint32_t slot = 0; slot <= slotMask_; ++slot) {
        used += cells_[slot].key != emptyKey;
    }
    ORV_INVARIANT(used == usedSlotCount_, used);
    ORV_INVARIANT(usedSlotCount_ <= static_cast<std::int64_t>(slotMask_),
                  used);  // an empty slot ends every probe
    std::int32_t next = 0;
    for (std::int32_t u = 0; u < usedSlotCount_; ++u) {
        const std::int32_t slot = usedSlots_[u];
        const Cell& cell = cells_[slot];
        ORV_INVARIANT(cell.key != emptyKey, slot);
        ORV_INVARIANT(findSlot(cell.key, cell.group) == slot, slot);
        ORV_INVARIANT(cell.first == next && cell.first <= cell.end && cell.end <= cell.limit, slot);
        next = cell.limit;
        for (std::int32_t e = cell.first; e < cell.end; ++e) {
            const std::int32_t index = entries_[e].index;
            ORV_INVARIANT(index >= 0 && index < count_, e);
            ORV_INVARIANT(places_[index].role == Role::gridded && places_[index].entry == e &&
                              places_[index].slot == slot,
                          index);
        }
    }
    ORV_INVARIANT(next == entriesUsed_ && entriesUsed_ <= entryCapacity_, next);
    ORV_INVARIANT(wandererCount_ <= wandererLimit_, wandererCount_);
    for (std::int32_t w = 0; w < wandererCount_; ++w) {
        const std::int32_t index = wanderers_[w];
        ORV_INVARIANT(index >= 0 && index < count_ && places_[index].entry == noEntry, index);
        ORV_INVARIANT(places_[index].role == Role::gridded || places_[index].role == Role::inert, index);
    }
    for (std::int32_t i = 0; i < count_; ++i) {
        validateBody(i);
    }
}

// Whether gatherCandidates around (x, y) in cell (cellX, cellY) yields this gridded body: of the
// group, within nearBound in x and y, and in the 3 by 3 cells around or wandering.
bool SeparationGrid::gatheredAround(std::int32_t index, std::int32_t cellX, std::int32_t cellY, double x,
                                    double y, double group) const {
    const Body& body = bodies_[index];
    if (places_[index].role != Role::gridded || !cellsInUse_ || !(body.group == group) ||
        !(std::fabs(body.x - x) < nearBound_) || !(std::fabs(body.y - y) < nearBound_)) {
        return false;
    }
    if (places_[index].entry == noEntry) {
        return true;
    }
    const std::uint64_t key = cells_[places_[index].slot].key;
    const std::int32_t homeX = static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32));
    const std::int32_t homeY = static_cast<std::int32_t>(static_cast<std::uint32_t>(key));
    return homeX >= cellX - 1 && homeX <= cellX + 1 && homeY >= cellY - 1 && homeY <= cellY + 1;
}

// The candidates of a gather: each above `visited` and once only, a copy of its body's position
// and radius, each one the gather should yield, and every one it should yield there (counted
// through the cells around, the wanderers and the large bodies of the group; the cells' own
// checks put every gridded body in the cell of its home).
// Then the proof's conclusion, through every body: a gridded body of the group that was not
// gathered lies, in x or in y, more than queryMargin + 2r (1 + 2^-21) from (x, y), exactly, so
// that it cannot push with body j while body j stays within queryMargin of (x, y). That walk
// costs a look at every body, so in worlds of more than directCheckBodies it is taken in every
// k-th gather of the phase only, k chosen so that it looks at about directCheckBodies bodies a
// gather on average.
void SeparationGrid::validateGather(double x, double y, double group, std::int32_t visited,
                                    std::int32_t found) const {
    constexpr std::int32_t directCheckBodies = 2048;
    const std::int32_t cellX = cellOf(x);
    const std::int32_t cellY = cellOf(y);
    for (std::int32_t c = 0; c < found; ++c) {
        const Entry& candidate = candidates_[c];
        const std::int32_t l = candidate.index;
        ORV_INVARIANT(l > visited && l < count_, l);
        for (std::int32_t earlier = 0; earlier < c; ++earlier) {
            ORV_INVARIANT(candidates_[earlier].index != l, l);
        }
        const Body& body = bodies_[l];
        ORV_INVARIANT(sameBits(candidate.x, body.x) && sameBits(candidate.y, body.y), l);
        ORV_INVARIANT(sameBits(candidate.radius, body.radius), l);
        ORV_INVARIANT(isLarge(l) ? body.group == group : gatheredAround(l, cellX, cellY, x, y, group), l);
    }
    std::int32_t expected = 0;
    for (std::int32_t i = 0; i < largeCount_; ++i) {
        expected += large_[i] > visited && bodies_[large_[i]].group == group;
    }
    if (cellsInUse_) {
        for (std::int32_t dy = -1; dy <= 1; ++dy) {
            for (std::int32_t dx = -1; dx <= 1; ++dx) {
                const std::int32_t slot = findSlot(keyOf(cellX + dx, cellY + dy), group);
                if (slot == noSlot) {
                    continue;
                }
                for (std::int32_t e = cells_[slot].first; e < cells_[slot].end; ++e) {
                    const std::int32_t l = entries_[e].index;
                    expected += l > visited && gatheredAround(l, cellX, cellY, x, y, group);
                }
            }
        }
        for (std::int32_t w = 0; w < wandererCount_; ++w) {
            const std::int32_t l = wanderers_[w];
            expected += l > visited && gatheredAround(l, cellX, cellY, x, y, group);
        }
    }
    ORV_INVARIANT(found == expected, expected);

    const std::int64_t every = count_ / directCheckBodies + 1;
    if (!cellsInUse_ || gathers_ % every != 0) {
        return;
    }
    // Exactly, where the rounded difference does not already clear the bound with room to spare:
    // fl(|a - q|) > fl(fl(queryMargin + 2r)(1 + 2^-19)) makes |a - q| > queryMargin + 2r (1 + 2^-21).
    const double r = std::max(gridRadius_, radiusFloor);
    const double clearly = (queryMargin_ + 2.0 * r) * (1.0 + 0x1p-19);
    const auto far = [&](double a, double q) {
        if (std::fabs(a - q) > clearly) {
            return true;
        }
        const double greater = a >= q ? a : q;
        const double lesser = a >= q ? q : a;
        return signOfExactSum({greater, -lesser, -queryMargin_, -2.0 * r, -2.0 * r * 0x1p-21}) > 0;
    };
    for (std::int32_t l = visited + 1; l < count_; ++l) {
        const Body& body = bodies_[l];
        if (places_[l].role == Role::gridded && body.group == group &&
            !gatheredAround(l, cellX, cellY, x, y, group)) {
            ORV_INVARIANT(far(body.x, x) || far(body.y, y), l);
        }
    }
}

// The pass's choice against the written test on the bodies themselves: no candidate above
// `visited` and below the one chosen pushes with the outer body, the one chosen does (and is a
// candidate), and every copy above `visited` is still its body's (body j's own where it stands).
void SeparationGrid::validateFirstPushing(const Body& outer, std::int32_t gathered, std::int32_t visited,
                                          std::int32_t first) const {
    bool chosenIsCandidate = first == noBody;
    for (std::int32_t c = 0; c < gathered; ++c) {
        const Entry& candidate = candidates_[c];
        const std::int32_t l = candidate.index;
        if (l <= visited) {
            continue;
        }
        const Body& body = bodies_[l];
        ORV_INVARIANT(sameBits(candidate.x, body.x) && sameBits(candidate.y, body.y), l);
        ORV_INVARIANT(l >= first || !measurePair(outer, body).pushes, l);
        chosenIsCandidate = chosenIsCandidate || l == first;
    }
    ORV_INVARIANT(chosenIsCandidate, first);
    ORV_INVARIANT(first == noBody || measurePair(outer, bodies_[first]).pushes, first);
}

#endif
