// The world and the five exports that build it, set it up and read it back.
#include "exact_arithmetic.h"

#include <cmath>
#include <limits>

#include <OrvDynamics.h>

#include "allocation.h"
#include "float_environment.h"
#include "physics_world.h"
#include "returned_double.h"

PhysicsWorld physicsWorld;

namespace {

// Room that orvPhysicsInitialize reserves, and the first room an empty array grows to.
constexpr std::size_t initialRoom = 25;

// Appends a record at its creation values and returns its index, or -1 when the array cannot
// grow. Growth doubles the room, so that appends stay cheap however large the world gets; the
// reserve either succeeds or leaves the array as it was, and the count changes only after the
// append.
template <typename Record>
std::int32_t appendRecord(std::vector<Record>& records, std::int32_t& count) {
    if (count == std::numeric_limits<std::int32_t>::max()) {
        return -1;  // the next index would not fit the interface's 32-bit index
    }
    if (records.size() == records.capacity()) {
        const std::size_t room = records.capacity() == 0 ? initialRoom : records.capacity() * 2;
        if (!grown<Record>(room, [&] { records.reserve(room); })) {
            return -1;  // memory exhaustion has no error channel but the result
        }
    }
    records.push_back(Record{});
    return count++;
}

// False when memory ran out; the array is then as it was.
template <typename Record>
bool reserveInitialRoom(std::vector<Record>& records) {
    return records.capacity() >= initialRoom ||
           grown<Record>(initialRoom, [&] { records.reserve(initialRoom); });
}

// A link's integer fields take the value truncated toward zero. NaN has no integer, so it
// stores -1, which names no body and no mode; values at or beyond the 32-bit range, the
// infinities included, stop at the nearest limit instead of overflowing the conversion.
std::int32_t toLinkInteger(double value) {
    if (std::isnan(value)) {
        return -1;
    }
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

void setBodyField(Body& body, std::int32_t property, double value) {
    switch (property) {
    case ORV_X: body.x = value; break;
    case ORV_Y: body.y = value; break;
    case ORV_GROUP: body.group = value; break;
    case ORV_RADIUS: body.radius = value; break;
    case ORV_WEIGHT: body.weight = value; break;
    case ORV_USER_VALUE: body.userValue = value; break;
    default: break;
    }
}

void setLinkField(Link& link, std::int32_t property, double value) {
    switch (property) {
    case ORV_LINK_FIRST: link.first = toLinkInteger(value); break;
    case ORV_LINK_SECOND: link.second = toLinkInteger(value); break;
    case ORV_LINK_LENGTH: link.length = value; break;
    case ORV_LINK_MODE: link.mode = toLinkInteger(value); break;
    default: break;
    }
}

double bodyField(const Body& body, std::int32_t property) {
    switch (property) {
    case ORV_X: return body.x;
    case ORV_Y: return body.y;
    case ORV_GROUP: return body.group;
    case ORV_RADIUS: return body.radius;
    case ORV_WEIGHT: return body.weight;
    default: return body.userValue;
    }
}

double linkField(const Link& link, std::int32_t property) {
    switch (property) {
    case ORV_LINK_FIRST: return link.first;
    case ORV_LINK_SECOND: return link.second;
    case ORV_LINK_LENGTH: return link.length;
    default: return link.mode;
    }
}

// Not inlined into orvPhysicsSet, so that the conversion of a link's integer field stays
// inside the floating-point environment that the export holds around it.
ORV_NO_INLINE void setField(std::int32_t kind, std::int32_t property, std::uint32_t index, double value) {
    if (kind == ORV_BODY) {
        if (physicsWorld.namesBody(index)) {
            setBodyField(physicsWorld.bodies[index], property, value);
        }
    } else if (physicsWorld.namesLink(index)) {
        setLinkField(physicsWorld.links[index], property, value);
    }
}

}  // namespace

void orvPhysicsInitialize(void) {
    // A failed reserve leaves its array unchanged and nothing more is reserved; creation grows
    // the arrays on demand anyway.
    reserveInitialRoom(physicsWorld.bodies) && reserveInitialRoom(physicsWorld.links);
}

void orvPhysicsFactor(std::int32_t id, double value) {
    switch (id) {
    case ORV_DAMPING: physicsWorld.damping = value; break;
    case ORV_GRAVITY_STATE: physicsWorld.gravityState = value; break;
    case ORV_GRAVITY_DIRECTION: physicsWorld.gravityDirection = value; break;
    case ORV_GRAVITY: physicsWorld.gravity = value; break;
    default: break;
    }
}

std::int32_t orvPhysicsCreate(std::int32_t kind) {
    if (kind == ORV_BODY) {
        return appendRecord(physicsWorld.bodies, physicsWorld.bodyCount);
    }
    return appendRecord(physicsWorld.links, physicsWorld.linkCount);
}

void orvPhysicsSet(std::int32_t kind, std::int32_t property, std::uint32_t index, double value) {
    const FloatEnvironment environment;
    setField(kind, property, index, value);
}

double orvPhysicsGet(std::int32_t kind, std::int32_t property, std::uint32_t index) {
    if (kind == ORV_BODY) {
        if (physicsWorld.namesBody(index)) {
            return returnedQuietly(bodyField(physicsWorld.bodies[index], property));
        }
    } else if (physicsWorld.namesLink(index)) {
        return returnedQuietly(linkField(physicsWorld.links[index], property));
    }
    return nothingToRead();
}
