// The world as one value: saved to bytes in the format of saved_world_format.h, restored from
// them, and hashed. A restore checks everything before it changes anything, and builds the new
// arrays aside when the old ones lack the room, so that a refusal leaves the world as it was.
#include "exact_arithmetic.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include <OrvDynamics.h>

#include "allocation.h"
#include "float_environment.h"
#include "little_endian.h"
#include "physics_world.h"
#include "saved_world_format.h"
#include "state_checksum.h"

namespace {

std::uint64_t bitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double doubleOf(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::int64_t savedSize(const PhysicsWorld& world) {
    return saved_world::sizeFor(world.bodyCount, world.linkCount);
}

// A body's fields in the saved form's order.
template <typename Out>
void writeBody(const Body& b, Out& out) {
    out.value(b.x);
    out.value(b.y);
    out.value(b.group);
    out.value(b.radius);
    out.value(b.prevX);
    out.value(b.prevY);
    out.value(b.velX);
    out.value(b.velY);
    out.value(b.weight);
    out.value(b.userValue);
}

// On a little-endian machine a Body is its saved form already: ten doubles in the saved order.
constexpr bool bodiesAreTheirSavedForm =
    !ORV_BIG_ENDIAN && sizeof(Body) == saved_world::bodyBytes && offsetof(Body, x) == 0 &&
    offsetof(Body, y) == 8 && offsetof(Body, group) == 16 && offsetof(Body, radius) == 24 &&
    offsetof(Body, prevX) == 32 && offsetof(Body, prevY) == 40 && offsetof(Body, velX) == 48 &&
    offsetof(Body, velY) == 56 && offsetof(Body, weight) == 64 && offsetof(Body, userValue) == 72;

// Hands every word of the world's saved form, checksum aside, to out in order: header words
// through out.word, doubles through out.value.
template <typename Out>
void writeWorld(const PhysicsWorld& world, Out& out) {
    out.word(loadLittleEndian64(saved_world::magic));
    out.word(static_cast<std::uint64_t>(loadLittleEndian32(saved_world::magic + 8)) |
             static_cast<std::uint64_t>(saved_world::version) << 32);
    out.word(static_cast<std::uint64_t>(savedSize(world)));
    out.word(static_cast<std::uint64_t>(static_cast<std::uint32_t>(world.bodyCount)) |
             static_cast<std::uint64_t>(static_cast<std::uint32_t>(world.linkCount)) << 32);
    out.value(world.damping);
    out.value(world.gravityState);
    out.value(world.gravityDirection);
    out.value(world.gravity);
    out.bodies(world.bodies.data(), world.bodyCount);
    for (std::int32_t i = 0; i < world.linkCount; ++i) {
        const Link& l = world.links[i];
        out.value(static_cast<double>(l.first));
        out.value(static_cast<double>(l.second));
        out.value(static_cast<double>(l.mode));
        out.value(l.length);
    }
}

// Writes the saved form into a buffer known to be large enough.
struct BufferOut {
    unsigned char* at;
    void word(std::uint64_t w) {
        storeLittleEndian64(at, w);
        at += 8;
    }
    void value(double v) { word(bitsOf(v)); }
    void bodies(const Body* bodies, std::int32_t count) {
        if constexpr (bodiesAreTheirSavedForm) {
            if (count == 0) return;  // an empty world's array may have no storage at all
            std::memcpy(at, bodies, static_cast<std::size_t>(count) * sizeof(Body));
            at += static_cast<std::size_t>(count) * sizeof(Body);
        } else {
            for (std::int32_t i = 0; i < count; ++i)
                writeBody(bodies[i], *this);
        }
    }
};

// Feeds the saved form to the checksum with every NaN folded to one pattern, without a buffer
// the size of the world: the bodies straight from their array where that is their saved form,
// everything else a word at a time.
class HashOut {
public:
    void word(std::uint64_t w) {
        unsigned char bytes[8];
        storeLittleEndian64(bytes, w);
        checksum_.add(bytes, 1);
    }
    void value(double v) {
        unsigned char bytes[8];
        storeLittleEndian64(bytes, bitsOf(v));
        checksum_.addFoldingNaNs(bytes, 1);
    }
    void bodies(const Body* bodies, std::int32_t count) {
        if constexpr (bodiesAreTheirSavedForm) {
            checksum_.addFoldingNaNs(reinterpret_cast<const unsigned char*>(bodies),
                                     static_cast<std::size_t>(count) * (sizeof(Body) / 8));
        } else {
            for (std::int32_t i = 0; i < count; ++i)
                writeBody(bodies[i], *this);
        }
    }
    std::uint64_t finish() const { return checksum_.value(); }

private:
    StateChecksum checksum_;
};

ORV_NO_INLINE std::int64_t saveWorld(void* buffer, std::int64_t capacity) {
    const std::int64_t size = savedSize(physicsWorld);
    if (buffer == nullptr || capacity < size) {
        return size;
    }
    unsigned char* const bytes = static_cast<unsigned char*>(buffer);
    BufferOut out{bytes};
    writeWorld(physicsWorld, out);
    const std::size_t words = static_cast<std::size_t>((size - saved_world::checksumBytes) / 8);
    StateChecksum checksum;
    checksum.add(bytes, words);
    storeLittleEndian64(out.at, checksum.value());
    return size;
}

ORV_NO_INLINE std::uint64_t hashWorld() {
    HashOut out;
    writeWorld(physicsWorld, out);
    return out.finish();
}

// A link's integer field as saved: a whole number in the 32-bit signed range, and not -0.0,
// which no save writes.
bool readLinkInteger(double saved, std::int32_t& field) {
    if (!(saved >= -2147483648.0 && saved <= 2147483647.0) || (saved == 0.0 && std::signbit(saved))) {
        return false;
    }
    field = static_cast<std::int32_t>(saved);
    return static_cast<double>(field) == saved;
}

double readDouble(const unsigned char*& at) {
    const double value = doubleOf(loadLittleEndian64(at));
    at += 8;
    return value;
}

// Checks the saved form's header, size and checksum; on success gives the counts.
std::int32_t checkSavedForm(const unsigned char* bytes, std::int64_t size, std::int32_t& bodyCount,
                            std::int32_t& linkCount) {
    if (bytes == nullptr || size < 0) {
        return ORV_RESTORE_NOT_A_SAVED_WORLD;
    }
    const std::int64_t magicBytes = static_cast<std::int64_t>(sizeof saved_world::magic);
    if (std::memcmp(bytes, saved_world::magic,
                    static_cast<std::size_t>(size < magicBytes ? size : magicBytes)) != 0) {
        return ORV_RESTORE_NOT_A_SAVED_WORLD;
    }
    if (size < saved_world::versionOffset + 4) {
        return ORV_RESTORE_WRONG_SIZE;  // a beginning of a saved world, cut short
    }
    const std::uint32_t version = loadLittleEndian32(bytes + saved_world::versionOffset);
    if (version == 0) {
        return ORV_RESTORE_NOT_A_SAVED_WORLD;
    }
    if (version > saved_world::version) {
        return ORV_RESTORE_NEWER_FORMAT;
    }
    if (size < saved_world::sizeFor(0, 0) ||
        loadLittleEndian64(bytes + saved_world::sizeOffset) != static_cast<std::uint64_t>(size)) {
        return ORV_RESTORE_WRONG_SIZE;
    }
    if (size % 8 != 0) {
        return ORV_RESTORE_COUNTS_DO_NOT_FIT;  // no counts give a size that is not whole words
    }
    StateChecksum checksum;
    checksum.add(bytes, static_cast<std::size_t>((size - saved_world::checksumBytes) / 8));
    if (checksum.value() != loadLittleEndian64(bytes + size - saved_world::checksumBytes)) {
        return ORV_RESTORE_CHECKSUM_MISMATCH;
    }
    bodyCount = static_cast<std::int32_t>(loadLittleEndian32(bytes + saved_world::countsOffset));
    linkCount = static_cast<std::int32_t>(loadLittleEndian32(bytes + saved_world::countsOffset + 4));
    if (bodyCount < 0 || linkCount < 0 || saved_world::sizeFor(bodyCount, linkCount) != size) {
        return ORV_RESTORE_COUNTS_DO_NOT_FIT;
    }
    return ORV_RESTORED;
}

// The links as saved, checked before anything of the world changes.
std::int32_t readLinks(const unsigned char* at, std::int32_t linkCount, Link* links) {
    for (std::int32_t i = 0; i < linkCount; ++i) {
        Link link;
        if (!readLinkInteger(readDouble(at), link.first) || !readLinkInteger(readDouble(at), link.second) ||
            !readLinkInteger(readDouble(at), link.mode)) {
            return ORV_RESTORE_LINK_FIELD_OUT_OF_RANGE;
        }
        link.length = readDouble(at);
        if (links != nullptr) {
            links[i] = link;
        }
    }
    return ORV_RESTORED;
}

void readBodies(const unsigned char* at, std::int32_t bodyCount, Body* bodies) {
    if constexpr (bodiesAreTheirSavedForm) {
        if (bodyCount > 0) std::memcpy(bodies, at, static_cast<std::size_t>(bodyCount) * sizeof(Body));
        return;
    }
    for (std::int32_t i = 0; i < bodyCount; ++i) {
        Body& b = bodies[i];
        b.x = readDouble(at);
        b.y = readDouble(at);
        b.group = readDouble(at);
        b.radius = readDouble(at);
        b.prevX = readDouble(at);
        b.prevY = readDouble(at);
        b.velX = readDouble(at);
        b.velY = readDouble(at);
        b.weight = readDouble(at);
        b.userValue = readDouble(at);
    }
}

// An array of count records built aside, for a world whose own array lacks the room. False
// when memory runs out (or the count exceeds what this machine can address).
template <typename Record>
bool builtAside(std::vector<Record>& aside, std::int32_t count) {
    const std::size_t size = static_cast<std::size_t>(count);
    return grown<Record>(size, [&] { aside.resize(size); });
}

ORV_NO_INLINE std::int32_t restoreWorld(const void* buffer, std::int64_t size) {
    const unsigned char* const bytes = static_cast<const unsigned char*>(buffer);
    std::int32_t bodyCount = 0;
    std::int32_t linkCount = 0;
    const std::int32_t form = checkSavedForm(bytes, size, bodyCount, linkCount);
    if (form != ORV_RESTORED) {
        return form;
    }
    const unsigned char* const bodiesAt = bytes + saved_world::headerBytes;
    const unsigned char* const linksAt = bodiesAt + saved_world::bodyBytes * bodyCount;
    if (const std::int32_t links = readLinks(linksAt, linkCount, nullptr); links != ORV_RESTORED) {
        return links;
    }
    // Room first, for both arrays, before either changes: where the world's own array has it
    // the records are written in place (resizing within the room cannot fail), elsewhere into
    // an array built aside and swapped in.
    std::vector<Body> bodiesAside;
    std::vector<Link> linksAside;
    const bool bodiesInPlace = physicsWorld.bodies.capacity() >= static_cast<std::size_t>(bodyCount);
    const bool linksInPlace = physicsWorld.links.capacity() >= static_cast<std::size_t>(linkCount);
    if ((!bodiesInPlace && !builtAside(bodiesAside, bodyCount)) ||
        (!linksInPlace && !builtAside(linksAside, linkCount))) {
        return ORV_RESTORE_OUT_OF_MEMORY;
    }
    std::vector<Body>& bodies = bodiesInPlace ? physicsWorld.bodies : bodiesAside;
    std::vector<Link>& links = linksInPlace ? physicsWorld.links : linksAside;
    bodies.resize(static_cast<std::size_t>(bodyCount));
    links.resize(static_cast<std::size_t>(linkCount));
    readBodies(bodiesAt, bodyCount, bodies.data());
    readLinks(linksAt, linkCount, links.data());
    if (!bodiesInPlace) {
        physicsWorld.bodies.swap(bodiesAside);
    }
    if (!linksInPlace) {
        physicsWorld.links.swap(linksAside);
    }
    physicsWorld.bodyCount = bodyCount;
    physicsWorld.linkCount = linkCount;
    const unsigned char* factors = bytes + saved_world::factorsOffset;
    physicsWorld.damping = readDouble(factors);
    physicsWorld.gravityState = readDouble(factors);
    physicsWorld.gravityDirection = readDouble(factors);
    physicsWorld.gravity = readDouble(factors);
    return ORV_RESTORED;
}

}  // namespace

std::int64_t orvPhysicsSaveState(void* buffer, std::int64_t capacity) {
    const FloatEnvironment environment;
    return saveWorld(buffer, capacity);
}

std::int32_t orvPhysicsRestoreState(const void* buffer, std::int64_t size) {
    const FloatEnvironment environment;
    return restoreWorld(buffer, size);
}

std::uint64_t orvPhysicsStateHash(void) {
    const FloatEnvironment environment;
    return hashWorld();
}
