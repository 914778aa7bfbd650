// libFuzzer target: builds a world from the input, steps twin copies with the straightforward
// separation loop and with the fast phase (as it chooses, and with each path of a large world
// forced), and stops the process at the first step after which any body's bits differ.
//
// Input: two bytes of body count (1 to 1200, mostly small: bodyCount below, so that the row
// scan of small worlds and the grid and the row scan of large ones are all reached, often),
// a byte of steps (1 to 3), a byte each of damping and gravity choice, then 6 bytes per body
// (x, y, radius and group as picks from a table of ordinary and edge values, scaled by
// the body's place on a lattice, and two bytes of velocity), then 4 bytes per link (first,
// second, mode, length). Missing bytes read as 0.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <OrvDynamics.h>

#include "physics/physics_world.h"
#include "physics/separation/row_scan.h"
#include "physics/separation/separation.h"
#include "physics/step.h"
#include "separation_fuzz_input.h"
#include "world_comparison.h"

namespace {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    bool done() const { return at_ >= size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Offsets from a body's lattice place; the small ones keep bodies touching their neighbours.
double offset(std::uint8_t pick) {
    static const double table[] = {0.0,    -0.0,   1.0,   -1.0,   7.5,   -7.5,   15.0,  0x1p-52,
                                   1e-300, 5e-324, 1e154, -1e154, 1e300, -1e300, 1e308, -1e308,
                                   inf,    -inf,   nan,   0.1,    1e6,   -1e6,   2.5,   14.999999999999998};
    constexpr unsigned entries = sizeof table / sizeof table[0];
    return pick < 4 * entries ? table[pick % entries] : (pick - 4.0 * entries) * 0.37;
}

double radius(std::uint8_t pick) {
    static const double table[] = {10.0,
                                   10.0,
                                   10.0,
                                   5.0,
                                   8.0,
                                   0.0,
                                   -0.0,
                                   -10.0,
                                   nan,
                                   inf,
                                   -inf,
                                   1e-300,
                                   1e154,
                                   1e300,
                                   400.0,
                                   7.5,
                                   10.000000000000002,
                                   5e-324};
    return table[pick % (sizeof table / sizeof table[0])];
}

double group(std::uint8_t pick) {
    static const double table[] = {0.0, 0.0, 0.0, 0.0, -0.0, 1.0, nan, inf, 2.5};
    return table[pick % (sizeof table / sizeof table[0])];
}

// The body count, skewed toward small worlds. The straightforward loop every path is compared
// with visits every ordered pair, so a world's cost grows with the square of its count: a count
// uniform from 1 to 1200 ran about 11 inputs a second, and small worlds alone never reach the
// paths above rowScanCapacity. So one input in 64 gets 513 to 1200 bodies, where the grid and
// the large row scan run, 7 in 64 get 65 to 512 and the rest 1 to 64; the first two bytes pick
// the count within its range. The range is drawn from a hash of the whole input, not from a
// byte of it: the fuzzer keeps large worlds for the coverage they add and mutates them again
// and again, and a range kept in one byte would pass to most of their offspring, while a hash
// draws it afresh for each, so that large worlds stay one input in 64 however many the corpus
// holds.
std::int32_t bodyCount(const std::uint8_t* data, std::size_t size, std::uint32_t pick) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * 16777619u;
    }
    constexpr std::int32_t small = 64, most = 1200;
    if (hash % 64 == 37)
        return rowScanCapacity + 1 + static_cast<std::int32_t>(pick % (most - rowScanCapacity));
    if (hash % 64 % 9 == 5) return small + 1 + static_cast<std::int32_t>(pick % (rowScanCapacity - small));
    return 1 + static_cast<std::int32_t>(pick % small);
}

}  // namespace

std::int32_t separationFuzzBodyCount(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    const std::uint32_t pick = input.byte() | input.byte() << 8;
    return bodyCount(data, size, pick);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    const std::int32_t bodies = separationFuzzBodyCount(data, size);
    input.byte();
    input.byte();
    const int steps = 1 + input.byte() % 3;
    PhysicsWorld world;
    world.damping = input.byte() % 4 * 0.5;
    const std::uint8_t gravity = input.byte();
    world.gravityState = gravity & 1 ? static_cast<double>(ORV_GRAVITY_ON) : -1.0;
    world.gravityDirection = ORV_GRAVITY_DOWN;
    world.gravity = (gravity >> 1) - 64.0;

    const std::int32_t columns = static_cast<std::int32_t>(std::ceil(std::sqrt(static_cast<double>(bodies))));
    for (std::int32_t i = 0; i < bodies; ++i) {
        Body body;
        body.x = (i % columns) * 15.0 + offset(input.byte());
        body.y = (i / columns) * 15.0 + offset(input.byte());
        body.radius = radius(input.byte());
        body.group = group(input.byte());
        body.prevX = body.x - (static_cast<std::int8_t>(input.byte()) / 16.0);
        body.prevY = body.y - (static_cast<std::int8_t>(input.byte()) / 16.0);
        body.weight = 1.0;
        world.bodies.push_back(body);
    }
    world.bodyCount = bodies;
    while (!input.done()) {
        Link link;
        link.first = static_cast<std::int32_t>(input.byte()) * bodies / 200 - 2;  // some name no body
        link.second = static_cast<std::int32_t>(input.byte()) * bodies / 200 - 2;
        link.mode = ORV_LINK_ANCHORED + input.byte() % 3;  // 21, 22 or inert 23
        link.length = offset(input.byte());
        world.links.push_back(link);
    }
    world.linkCount = static_cast<std::int32_t>(world.links.size());

    // One reference, stepped once, for the three.
    const SeparationPhase phases[] = {separate, separateByScanningRows, separateByGrid};
    PhysicsWorld fast[] = {world, world, world};
    for (int step = 0; step < steps; ++step) {
        stepWorld(world, separateEveryPair);
        for (int k = 0; k < 3; ++k) {
            stepWorld(fast[k], phases[k]);
            const std::string difference = firstDifference(world, fast[k]);
            if (!difference.empty()) {
                std::fprintf(stderr, "separation_fuzz: path %d, after step %d: %s\n", k, step + 1,
                             difference.c_str());
                std::abort();
            }
        }
    }
    return 0;
}
