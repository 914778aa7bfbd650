// Every readable field of a body (its properties and its motion) and of a link, read and
// compared at once through a PhysicsApi, and records whose every field holds a value of its
// own, so that a write that lands in the wrong field, or in the wrong record, shows.
#ifndef TESTS_PHYSICS_RECORD_FIELDS_H
#define TESTS_PHYSICS_RECORD_FIELDS_H

#include <cstdint>

#include "physics_api.h"

// A body's properties in property-id order, then its motion.
struct BodyFields {
    double x;          // length units
    double y;          // length units
    double group;      // collision group
    double radius;     // length units
    double weight;     // unitless
    double userValue;  // the caller's value
    double previousX;  // length units; 0 until set or stepped, as the rest of the four below
    double previousY;  // length units
    double velocityX;  // length units per step
    double velocityY;  // length units per step
};

struct LinkFields {
    double first;   // body index
    double second;  // body index
    double length;  // length units
    double mode;    // link mode
};

constexpr BodyFields newBodyFields{0.0, 0.0, 0.0, 0.0, 0.0, -1.0, 0.0, 0.0, 0.0, 0.0};
constexpr LinkFields newLinkFields{-1.0, -1.0, 0.0, -1.0};

// What markedBody and markedLink write: a value of its own in every field, none of them 9.0,
// the value the tests write where nothing may land. The link is inert (mode 14), so a step
// leaves it alone.
constexpr BodyFields markedBodyFields{1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 10.5, 11.5};
constexpr LinkFields markedLinkFields{11.0, 12.0, 13.5, 14.0};

BodyFields readBody(const PhysicsApi& api, std::uint32_t index);
LinkFields readLink(const PhysicsApi& api, std::uint32_t index);

// Expects every field to equal the expected one.
void expectBody(const PhysicsApi& api, std::uint32_t index, const BodyFields& expected);
void expectLink(const PhysicsApi& api, std::uint32_t index, const LinkFields& expected);

// Creates a body or a link and writes markedBodyFields or markedLinkFields into it; returns its
// index.
std::uint32_t markedBody(const PhysicsApi& api);
std::uint32_t markedLink(const PhysicsApi& api);

#endif
