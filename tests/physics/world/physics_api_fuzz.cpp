// libFuzzer target for the exports that build, set, read and step the world (the six, a body's
// motion and the factors read back): any sequence of calls with any kinds, ids, fields,
// indices and doubles, from an empty world, checked against a small shadow model of what the
// interface promises. A value set is read back bit for bit; a property id that names no field
// is ignored by a write and reads the kind's fallback field; creation hands out consecutive
// indices of each kind; an index that names no record, and a motion field or factor id that
// names nothing, reads a quiet NaN; the step writes body positions, previous positions and
// velocities only, and no factor; nothing crashes or reads outside the arrays (the build's
// sanitizers watch).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include <OrvDynamics.h>

#include "physics/world_reset.h"

namespace {

// Takes values from the fuzzer's bytes; past the end every value is 0.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return used_ >= size_; }

    std::uint8_t byte() { return used_ < size_ ? data_[used_++] : 0; }

    std::uint32_t word() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | byte();
        return value;
    }

    // Mostly an id near the interface's numbering, sometimes any 32-bit value.
    std::int32_t id() {
        const std::uint8_t choice = byte();
        return choice < 224 ? static_cast<std::int32_t>(choice % 29) - 1 : static_cast<std::int32_t>(word());
    }

    // Mostly one of the motion fields or just outside them, sometimes any id.
    std::int32_t field() {
        const std::uint8_t choice = byte();
        return choice < 192 ? static_cast<std::int32_t>(choice % 6) - 1 : id();
    }

    // Mostly an index near the records that exist, sometimes any 32-bit value.
    std::uint32_t index(std::int32_t count) {
        const std::uint8_t choice = byte();
        return choice < 240 ? static_cast<std::uint32_t>(choice % (count + 3)) : word();
    }

    double value() {
        static const double specials[] = {0.0,
                                          -0.0,
                                          1.0,
                                          -1.0,
                                          0.5,
                                          10.0,
                                          25.0,
                                          ORV_GRAVITY_ON,
                                          ORV_GRAVITY_DOWN,
                                          ORV_LINK_ANCHORED,
                                          ORV_LINK_BALANCED,
                                          2147483647.0,
                                          2147483648.0,
                                          -2147483649.0,
                                          std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity(),
                                          std::numeric_limits<double>::quiet_NaN(),
                                          std::numeric_limits<double>::denorm_min(),
                                          std::numeric_limits<double>::max()};
        const std::uint8_t choice = byte();
        if (choice < 128) return specials[choice % (sizeof specials / sizeof specials[0])];
        if (choice < 192) return static_cast<double>(static_cast<std::int8_t>(byte()));
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = bits << 8 | byte();
        double any;
        std::memcpy(&any, &bits, sizeof any);
        return any;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t used_ = 0;
};

std::uint64_t bitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void require(bool holds) {
    if (!holds) std::abort();
}

// A double read back must be the one stored, bit for bit. A signalling NaN may come back
// quiet where doubles are returned in x87 registers; on this host it comes back as it went in.
void requireSame(double got, double stored) {
    require(bitsOf(got) == bitsOf(stored));
}

// What a read of nothing gives.
void requireQuietNaN(double got) {
    require(std::isnan(got) && (bitsOf(got) & (std::uint64_t{1} << 51)) != 0);
}

// The body fields a caller can read, by property id and by motion field; the position,
// previous position and velocity are unknown once a step has run.
struct ShadowBody {
    std::optional<double> x = 0.0;
    std::optional<double> y = 0.0;
    std::optional<double> previousX = 0.0;
    std::optional<double> previousY = 0.0;
    std::optional<double> velocityX = 0.0;
    std::optional<double> velocityY = 0.0;
    double group = 0.0;
    double radius = 0.0;
    double weight = 0.0;
    double userValue = -1.0;
};

struct ShadowLink {
    double first = -1.0;
    double second = -1.0;
    double length = 0.0;
    double mode = -1.0;
};

// A link's integer fields by the written rule: truncated toward zero, NaN as -1, values at
// or beyond the 32-bit range at the nearest limit.
double storedInteger(double value) {
    if (std::isnan(value)) return -1.0;
    if (value >= 2147483647.0) return 2147483647.0;
    if (value <= -2147483648.0) return -2147483648.0;
    return std::trunc(value) == 0.0 ? 0.0 : std::trunc(value);
}

struct Shadow {
    std::vector<ShadowBody> bodies;
    std::vector<ShadowLink> links;

    void set(std::int32_t kind, std::int32_t property, std::uint32_t index, double value) {
        if (kind == ORV_BODY) {
            if (index >= bodies.size()) return;
            ShadowBody& body = bodies[index];
            switch (property) {
            case ORV_X: body.x = value; break;
            case ORV_Y: body.y = value; break;
            case ORV_GROUP: body.group = value; break;
            case ORV_RADIUS: body.radius = value; break;
            case ORV_WEIGHT: body.weight = value; break;
            case ORV_USER_VALUE: body.userValue = value; break;
            default: break;
            }
            return;
        }
        if (index >= links.size()) return;
        ShadowLink& link = links[index];
        switch (property) {
        case ORV_LINK_FIRST: link.first = storedInteger(value); break;
        case ORV_LINK_SECOND: link.second = storedInteger(value); break;
        case ORV_LINK_LENGTH: link.length = value; break;
        case ORV_LINK_MODE: link.mode = storedInteger(value); break;
        default: break;
        }
    }

    void setMotion(std::uint32_t index, double previousX, double previousY, double velocityX,
                   double velocityY) {
        if (index >= bodies.size()) return;
        ShadowBody& body = bodies[index];
        body.previousX = previousX;
        body.previousY = previousY;
        body.velocityX = velocityX;
        body.velocityY = velocityY;
    }

    void setFactor(std::int32_t id, double value) {
        switch (id) {
        case ORV_DAMPING: damping = value; break;
        case ORV_GRAVITY_STATE: gravityState = value; break;
        case ORV_GRAVITY_DIRECTION: gravityDirection = value; break;
        case ORV_GRAVITY: gravity = value; break;
        default: break;
        }
    }

    void checkGet(std::int32_t kind, std::int32_t property, std::uint32_t index, double got) const {
        const std::size_t count = kind == ORV_BODY ? bodies.size() : links.size();
        if (index >= count) {
            requireQuietNaN(got);
            return;
        }
        if (kind == ORV_BODY) {
            const ShadowBody& body = bodies[index];
            switch (property) {
            case ORV_X:
                if (body.x) requireSame(got, *body.x);
                return;
            case ORV_Y:
                if (body.y) requireSame(got, *body.y);
                return;
            case ORV_GROUP: requireSame(got, body.group); return;
            case ORV_RADIUS: requireSame(got, body.radius); return;
            case ORV_WEIGHT: requireSame(got, body.weight); return;
            default: requireSame(got, body.userValue); return;
            }
        }
        const ShadowLink& link = links[index];
        switch (property) {
        case ORV_LINK_FIRST: requireSame(got, link.first); return;
        case ORV_LINK_SECOND: requireSame(got, link.second); return;
        case ORV_LINK_LENGTH: requireSame(got, link.length); return;
        default: requireSame(got, link.mode); return;
        }
    }

    void checkGetMotion(std::int32_t field, std::uint32_t index, double got) const {
        if (index >= bodies.size()) {
            requireQuietNaN(got);
            return;
        }
        const ShadowBody& body = bodies[index];
        const std::optional<double>* stored = nullptr;
        switch (field) {
        case ORV_MOTION_PREVIOUS_X: stored = &body.previousX; break;
        case ORV_MOTION_PREVIOUS_Y: stored = &body.previousY; break;
        case ORV_MOTION_VELOCITY_X: stored = &body.velocityX; break;
        case ORV_MOTION_VELOCITY_Y: stored = &body.velocityY; break;
        default: requireQuietNaN(got); return;
        }
        if (*stored) requireSame(got, **stored);
    }

    void checkGetFactor(std::int32_t id, double got) const {
        switch (id) {
        case ORV_DAMPING: requireSame(got, damping); return;
        case ORV_GRAVITY_STATE: requireSame(got, gravityState); return;
        case ORV_GRAVITY_DIRECTION: requireSame(got, gravityDirection); return;
        case ORV_GRAVITY: requireSame(got, gravity); return;
        default: requireQuietNaN(got); return;
        }
    }

    // Every field a caller can read; the position, previous position and velocity only where
    // the model still knows them.
    void checkAll() const {
        for (std::uint32_t i = 0; i < bodies.size(); ++i) {
            for (std::int32_t property : {ORV_X, ORV_Y, ORV_GROUP, ORV_RADIUS, ORV_WEIGHT, ORV_USER_VALUE}) {
                checkGet(ORV_BODY, property, i, orvPhysicsGet(ORV_BODY, property, i));
            }
            for (std::int32_t field : {ORV_MOTION_PREVIOUS_X, ORV_MOTION_PREVIOUS_Y, ORV_MOTION_VELOCITY_X,
                                       ORV_MOTION_VELOCITY_Y}) {
                checkGetMotion(field, i, orvPhysicsGetMotion(field, i));
            }
        }
        for (std::uint32_t i = 0; i < links.size(); ++i) {
            for (std::int32_t property : {ORV_LINK_FIRST, ORV_LINK_SECOND, ORV_LINK_LENGTH, ORV_LINK_MODE}) {
                checkGet(ORV_LINK, property, i, orvPhysicsGet(ORV_LINK, property, i));
            }
        }
        for (std::int32_t id : {ORV_DAMPING, ORV_GRAVITY_STATE, ORV_GRAVITY_DIRECTION, ORV_GRAVITY}) {
            checkGetFactor(id, orvPhysicsGetFactor(id));
        }
    }

    // The factors as the library's load sets them; the step never writes them.
    double damping = 0.0;
    double gravityState = -1.0;
    double gravityDirection = -1.0;
    double gravity = 0.0;
};

// Enough bodies for every kind of pair, few enough that a step stays quick.
constexpr std::size_t mostRecords = 48;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    resetPhysicsWorld();
    Shadow shadow;
    Input input(data, size);
    while (!input.empty()) {
        switch (input.byte() % 9) {
        case 0: orvPhysicsInitialize(); break;
        case 1: {
            const std::int32_t id = input.id();
            const double value = input.value();
            orvPhysicsFactor(id, value);
            shadow.setFactor(id, value);
            break;
        }
        case 2: {
            const std::int32_t kind = input.id();
            const bool body = kind == ORV_BODY;
            if ((body ? shadow.bodies.size() : shadow.links.size()) >= mostRecords) break;
            const std::int32_t index = orvPhysicsCreate(kind);
            if (body) {
                require(index == static_cast<std::int32_t>(shadow.bodies.size()));
                shadow.bodies.emplace_back();
            } else {
                require(index == static_cast<std::int32_t>(shadow.links.size()));
                shadow.links.emplace_back();
            }
            break;
        }
        case 3: {
            const std::int32_t kind = input.id();
            const std::int32_t property = input.id();
            const std::int32_t count =
                static_cast<std::int32_t>(kind == ORV_BODY ? shadow.bodies.size() : shadow.links.size());
            const std::uint32_t index = input.index(count);
            const double value = input.value();
            orvPhysicsSet(kind, property, index, value);
            shadow.set(kind, property, index, value);
            break;
        }
        case 4: {
            const std::int32_t kind = input.id();
            const std::int32_t property = input.id();
            const std::int32_t count =
                static_cast<std::int32_t>(kind == ORV_BODY ? shadow.bodies.size() : shadow.links.size());
            const std::uint32_t index = input.index(count);
            shadow.checkGet(kind, property, index, orvPhysicsGet(kind, property, index));
            break;
        }
        case 5: {
            const std::uint32_t index = input.index(static_cast<std::int32_t>(shadow.bodies.size()));
            const double previousX = input.value();
            const double previousY = input.value();
            const double velocityX = input.value();
            const double velocityY = input.value();
            orvPhysicsSetMotion(index, previousX, previousY, velocityX, velocityY);
            shadow.setMotion(index, previousX, previousY, velocityX, velocityY);
            break;
        }
        case 6: {
            const std::int32_t field = input.field();
            const std::uint32_t index = input.index(static_cast<std::int32_t>(shadow.bodies.size()));
            shadow.checkGetMotion(field, index, orvPhysicsGetMotion(field, index));
            break;
        }
        case 7: {
            const std::int32_t id = input.id();
            shadow.checkGetFactor(id, orvPhysicsGetFactor(id));
            break;
        }
        default:
            orvPhysicsUpdate();
            for (ShadowBody& body : shadow.bodies) {
                for (std::optional<double>* moved :
                     {&body.x, &body.y, &body.previousX, &body.previousY, &body.velocityX, &body.velocityY}) {
                    moved->reset();
                }
            }
            break;
        }
    }
    // Every field the step may not write still holds what the model says.
    shadow.checkAll();
    return 0;
}
