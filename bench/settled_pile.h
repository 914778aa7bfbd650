// Pile's world without its window (programs/pile): falling bodies of radii 4 to 12 in two
// groups that collide only within themselves, placed at rest at random places of its 960 by
// 540 window the way pile places them, under its gravity and damping, put back inside the
// window after every step by pile's own walls (programs/pile/box.cpp). The pointer's bodies,
// which a user moves, are left out. Shared by the benchmarks that time a pile that has settled.
#ifndef BENCH_SETTLED_PILE_H
#define BENCH_SETTLED_PILE_H

#include <cstdint>
#include <vector>

constexpr double pileWidth = 960.0;   // length units: pile's window
constexpr double pileHeight = 540.0;  // length units
constexpr double pileDamping = 0.9;   // velocity kept per step
constexpr double pileGravity = 9.81;  // with pileWeight: 0.981 length units per step per step
constexpr double pileWeight = 100.0;
// Steps from the placing to the timing: 5 seconds at 60 steps a second, by when the bodies have
// fallen and stay where they are, but for the jostling of a crowd larger than the window.
constexpr int pileSettlingSteps = 300;

struct PlacedBody {
    double x;            // length units, from the window's left
    double y;            // length units, from the window's top (gravity points to +y)
    double radius;       // length units
    std::int32_t group;  // 0 or 1, alternating with the index
};

// Where pile puts its first `count` bodies, in index order.
std::vector<PlacedBody> placePile(std::int32_t count);

// Puts the library's world back as loaded and makes the pile in it: the factors, and the
// bodies placePile gives, at rest.
void makePile(std::int32_t count);

// One of pile's frames without the drawing, for a pile of `count` bodies: orvPhysicsUpdate,
// then the walls.
void stepPile(std::int32_t count);

#endif
