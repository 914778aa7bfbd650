// The row scan's search written once over a set of vector lanes: each file that uses it
// supplies the lanes (SSE2, AVX or one plain double) in its own unnamed namespace, compiled with
// the instructions they need. Every lane does the same operations on the same values; the
// prefilter's bound is proved in row_scan.cpp, the box test's here.
//
// Everything here is a member of a template on the lanes, and uses no function of another
// header, so that each file compiles its own copy of every function: a copy compiled for
// wider instructions must never stand in for another file's (the linker keeps one copy of an
// inline function that several files define).
#ifndef PHYSICS_ROW_SCAN_LANES_H
#define PHYSICS_ROW_SCAN_LANES_H

#include <cstdint>

#include "../records.h"
#include "row_scan_kernel.h"

// Lanes provides: width; Vector; broadcast(double), load(const double*), add, sub, mul;
// keptMask(s, t, group, outerGroup), the bits of the lanes where !(s >= t) and
// group == outerGroup.
template <typename Lanes>
class RowSearch {
public:
    // The outer body's fields in every lane, taken once for all the blocks a search looks into.
    explicit RowSearch(const Body& outer)
        : outer_(outer),
          x_(Lanes::broadcast(outer.x)),
          y_(Lanes::broadcast(outer.y)),
          radius_(Lanes::broadcast(outer.radius)),
          group_(Lanes::broadcast(outer.group)),
          slack_(Lanes::broadcast(reachSlack)),
          floor_(Lanes::broadcast(reachFloor)) {}

    // The first inner body from `from` to count that the prefilter keeps, or count.
    std::int32_t firstKept(const RowCopies& copies, std::int32_t from, std::int32_t count) const {
        using Vector = typename Lanes::Vector;
        std::int32_t i = from & ~(Lanes::width - 1);
        unsigned skipped = (1u << (from - i)) - 1;  // lanes before `from` in the first vector
        for (; i < count; i += Lanes::width) {
            const Vector ux = Lanes::sub(Lanes::load(copies.x + i), x_);
            const Vector uy = Lanes::sub(Lanes::load(copies.y + i), y_);
            const Vector s = Lanes::add(Lanes::mul(ux, ux), Lanes::mul(uy, uy));
            const Vector reach = Lanes::add(Lanes::load(copies.radius + i), radius_);
            const Vector t = Lanes::add(Lanes::mul(Lanes::mul(reach, reach), slack_), floor_);
            const unsigned kept = Lanes::keptMask(s, t, Lanes::load(copies.group + i), group_) & ~skipped;
            if (kept != 0) {
                return i + __builtin_ctz(kept);
            }
            skipped = 0;
        }
        return count;
    }

    // The same, looking only into the blocks whose box is near the outer body, within the spans
    // whose box is near it, and stopping where every box onward lies beyond the outer body.
    std::int32_t firstNearKept(const BoxedCopies& copies, std::int32_t from, std::int32_t count,
                               double far) const {
        std::int32_t block = from / blockSize;
        for (std::int32_t span = block / blocksPerSpan; span < copies.spanCount; ++span) {
            const std::int32_t spanEnd = lesser((span + 1) * blocksPerSpan, copies.blockCount);
            switch (placeOf(copies.spans[span], far)) {
            case Place::beyond:
                if (allBeyond(copies.spansMinYOnward[span], far)) {
                    return count;
                }
                block = spanEnd;
                continue;
            case Place::apart: block = spanEnd; continue;
            case Place::near: break;
            }
            for (; block < spanEnd; ++block) {
                const Place place = placeOf(copies.blocks[block], far);
                if (place == Place::beyond && allBeyond(copies.blocksMinYOnward[block], far)) {
                    break;
                }
                if (place != Place::near) {
                    continue;
                }
                const std::int32_t start = block * blockSize < from ? from : block * blockSize;
                const std::int32_t end = lesser((block + 1) * blockSize, count);
                const std::int32_t found = firstKept(copies.bodies, start, end);
                if (found < end) {
                    return found;
                }
            }
            block = spanEnd;
        }
        return count;
    }

private:
    // Where a box lies: apart from the outer body, so that none of its bodies can push with it;
    // beyond it, apart on the side of greater y, where the boxes after it lie in a world made
    // row by row; or near it.
    //
    // Why no body in a box apart can push with the outer body, given far = fl(fl(R + r) farSlack),
    // farSlack = 1 + 2^-49, for R the largest radius of a body that may push and r the outer body's. With
    // u = 2^-53: the box is apart when, say, fl(y - maxY) > far for the outer body's y. Rounding
    // is monotonic and far is a double, so then y - y(l) >= y - maxY > far for every body l of
    // the box, and far >= rho (1 + 2^-49)(1 - u) > rho (1 + 2^-50) where rho = fl(R + r) >= reach
    // for the pair, as radius(l) <= R. So |uy| = fl(|y(l) - y|) >= rho (1 + 2^-50)(1 - u), and, as
    // uy * uy is normal (far >= 2^-500 is asked), dist >= fl(sqrt(fl(uy * uy))) >= |uy| (1 - u)^2
    // >= rho (1 + 2^-50)(1 - u)^3 > rho >= reach: the written test fails. The other three sides
    // likewise. An empty box has minX = +inf and maxX = -inf, and is always apart; a NaN or
    // infinite far finds every box near. The sides across rows come first: in a world made row
    // by row, most blocks apart are apart in y.
    enum class Place { apart, beyond, near };
    Place placeOf(const BlockBox& box, double far) const {
        if (outer_.y - box.maxY > far) {
            return Place::apart;
        }
        if (box.minY - outer_.y > far) {
            return Place::beyond;
        }
        return outer_.x - box.maxX > far || box.minX - outer_.x > far ? Place::apart : Place::near;
    }

    // Whether every box whose minY is at least minYOnward lies beyond the outer body:
    // fl(minY - y) >= fl(minYOnward - y) > far, as rounding is monotonic.
    bool allBeyond(double minYOnward, double far) const { return minYOnward - outer_.y > far; }

    static std::int32_t lesser(std::int32_t a, std::int32_t b) { return b < a ? b : a; }

    const Body& outer_;
    typename Lanes::Vector x_, y_, radius_, group_, slack_, floor_;
};

#endif
