// The world's two kinds of record, a body and a link, each a plain value stored in index order.
#ifndef PHYSICS_RECORDS_H
#define PHYSICS_RECORDS_H

#include <cstdint>

// A circular body. Lengths are the caller's unit; the member initialisers are the values at
// creation.
struct Body {
    double x = 0.0;           // length units: centre, x
    double y = 0.0;           // length units: centre, y
    double group = 0.0;       // collision group: bodies collide only when exactly equal
    double radius = 0.0;      // length units
    double prevX = 0.0;       // length units: x after the previous step's integration
    double prevY = 0.0;       // length units: y after the previous step's integration
    double velX = 0.0;        // length units per step
    double velY = 0.0;        // length units per step
    double weight = 0.0;      // unitless scale of gravity for this body
    double userValue = -1.0;  // the caller's own value; stored and returned, never read
};

// A link that holds two bodies at a rest length.
struct Link {
    std::int32_t first = -1;   // body index; -1 names no body
    std::int32_t second = -1;  // body index; -1 names no body
    std::int32_t mode = -1;    // ORV_LINK_ANCHORED, ORV_LINK_BALANCED, or anything else for inert
    double length = 0.0;       // length units: rest length
};

#endif
