/*
 * Draws a pile from a seed once, then writes, steps and hashes it on each run. The constructor
 * keeps the drawn values and creates the records; run copies the values into those records before
 * stepping, so each run starts from the same fields. Only the index of the first body and of the
 * first link is kept and the rest follow by offset, which relies on creation handing out
 * consecutive indices. The constructor and run must therefore be given the same world.
 */
#include "placed_pile.h"

#include <cstring>

#include <OrvDynamics.h>

#include "portable_numbers.h"

namespace {

// Groups no other test uses.
constexpr double groups[] = {7001.0, 7002.0};

// FNV-1a over the bits, every NaN as one: by integer work only, which no floating-point
// setting of the caller's can change or trap.
struct Hash {
    std::uint64_t value = 14695981039346656037ull;
    void mix(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        // Exponent bits all ones with a nonzero fraction make a NaN; an infinity has a zero
        // fraction and keeps its own bits, as do both signed zeros.
        if ((bits & 0x7ff0000000000000ull) == 0x7ff0000000000000ull && (bits & 0x000fffffffffffffull) != 0) {
            bits = 0x7ff8000000000000ull;
        }
        // Shifting takes the lowest byte first whatever the machine's byte order.
        for (int i = 0; i < 8; ++i) {
            value = (value ^ ((bits >> (8 * i)) & 0xff)) * 1099511628211ull;
        }
    }
};

}  // namespace

PlacedPile::PlacedPile(const PhysicsApi& api, std::int32_t bodies, std::uint64_t seed) {
    PortableNumbers numbers(seed);
    // 10 bodies are spread over a square of side 72, 100 over one of side 180.
    const double side = 12.0 * bodies / 10.0 + 60.0;
    // One draw per statement: the order of evaluation of an initialiser's parts is fixed, but
    // keep it plain.
    for (std::int32_t i = 0; i < bodies; ++i) {
        PlacedBody b{};
        b.x = numbers.uniform(0.0, side);
        b.y = numbers.uniform(0.0, side);
        b.radius = numbers.uniform(2.0, 14.0);
        b.group = groups[numbers.below(2)];
        b.weight = numbers.uniform(0.5, 3.0);
        // A quarter launched, the rest placed at rest.
        const bool launched = numbers.below(4) == 0;
        // A launched body takes eight draws and a resting one six, so changing the order or number
        // of draws gives a different pile for the same seed.
        b.velocityX = launched ? numbers.uniform(-3.0, 3.0) : 0.0;
        b.velocityY = launched ? numbers.uniform(-3.0, 3.0) : 0.0;
        bodies_.push_back(b);
        const std::int32_t index = api.create(ORV_BODY);
        if (i == 0) firstBody_ = index;
    }
    // Integer division: 20 bodies get 2 links, and fewer than 8 get none. The two ends are drawn
    // independently, so a link may name the same body twice.
    for (std::int32_t k = 0; k < bodies / 8; ++k) {
        PlacedLink l{};
        l.first = firstBody_ + numbers.below(bodies);
        l.second = firstBody_ + numbers.below(bodies);
        l.length = numbers.uniform(5.0, 40.0);
        l.mode = numbers.below(2) == 0 ? ORV_LINK_ANCHORED : ORV_LINK_BALANCED;
        links_.push_back(l);
        const std::int32_t index = api.create(ORV_LINK);
        if (k == 0) firstLink_ = index;
    }
}

std::uint64_t PlacedPile::run(const PhysicsApi& api, int steps) const {
    api.factor(ORV_DAMPING, 0.95);
    api.factor(ORV_GRAVITY_STATE, ORV_GRAVITY_ON);
    api.factor(ORV_GRAVITY_DIRECTION, ORV_GRAVITY_DOWN);
    api.factor(ORV_GRAVITY, 40.0);
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        const PlacedBody& b = bodies_[i];
        const std::uint32_t index = static_cast<std::uint32_t>(firstBody_) + static_cast<std::uint32_t>(i);
        api.set(ORV_BODY, ORV_X, index, b.x);
        api.set(ORV_BODY, ORV_Y, index, b.y);
        // The previous position is set to the starting one, so that nothing left by an earlier run
        // stays in it.
        api.setMotion(index, b.x, b.y, b.velocityX, b.velocityY);
        api.set(ORV_BODY, ORV_RADIUS, index, b.radius);
        api.set(ORV_BODY, ORV_GROUP, index, b.group);
        api.set(ORV_BODY, ORV_WEIGHT, index, b.weight);
        api.set(ORV_BODY, ORV_USER_VALUE, index, static_cast<double>(i));
    }
    for (std::size_t k = 0; k < links_.size(); ++k) {
        const PlacedLink& l = links_[k];
        const std::uint32_t index = static_cast<std::uint32_t>(firstLink_) + static_cast<std::uint32_t>(k);
        api.set(ORV_LINK, ORV_LINK_FIRST, index, l.first);
        api.set(ORV_LINK, ORV_LINK_SECOND, index, l.second);
        api.set(ORV_LINK, ORV_LINK_LENGTH, index, l.length);
        api.set(ORV_LINK, ORV_LINK_MODE, index, l.mode);
    }
    for (int s = 0; s < steps; ++s) {
        api.update();
    }
    Hash hash;
    // The order of records and fields is part of the hash, so reordering either field list changes
    // the result.
    const std::int32_t bodyFields[] = {ORV_X, ORV_Y, ORV_GROUP, ORV_RADIUS, ORV_WEIGHT, ORV_USER_VALUE};
    const std::int32_t motionFields[] = {ORV_MOTION_PREVIOUS_X, ORV_MOTION_PREVIOUS_Y, ORV_MOTION_VELOCITY_X,
                                         ORV_MOTION_VELOCITY_Y};
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        const std::uint32_t index = static_cast<std::uint32_t>(firstBody_) + static_cast<std::uint32_t>(i);
        for (std::int32_t field : bodyFields) {
            hash.mix(api.get(ORV_BODY, field, index));
        }
        for (std::int32_t field : motionFields) {
            hash.mix(api.getMotion(field, index));
        }
    }
    const std::int32_t linkFields[] = {ORV_LINK_FIRST, ORV_LINK_SECOND, ORV_LINK_LENGTH, ORV_LINK_MODE};
    for (std::size_t k = 0; k < links_.size(); ++k) {
        for (std::int32_t field : linkFields) {
            hash.mix(api.get(ORV_LINK, field,
                             static_cast<std::uint32_t>(firstLink_) + static_cast<std::uint32_t>(k)));
        }
    }
    return hash.value;
}
