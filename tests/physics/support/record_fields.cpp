/*
 * Reads whole records into plain structs through the api's getters, compares them field by field,
 * and creates records filled with the marked values. The expect functions go through readBody and
 * readLink, so they compare exactly what those two read.
 */
#include "record_fields.h"

#include <OrvDynamics.h>
#include <gtest/gtest.h>

// The values fill BodyFields by position, so this order must match the struct's declaration:
// swapping two lines would still compile and would mislabel the fields.
BodyFields readBody(const PhysicsApi& api, std::uint32_t index) {
    return {api.get(ORV_BODY, ORV_X, index),
            api.get(ORV_BODY, ORV_Y, index),
            api.get(ORV_BODY, ORV_GROUP, index),
            api.get(ORV_BODY, ORV_RADIUS, index),
            api.get(ORV_BODY, ORV_WEIGHT, index),
            api.get(ORV_BODY, ORV_USER_VALUE, index),
            api.getMotion(ORV_MOTION_PREVIOUS_X, index),
            api.getMotion(ORV_MOTION_PREVIOUS_Y, index),
            api.getMotion(ORV_MOTION_VELOCITY_X, index),
            api.getMotion(ORV_MOTION_VELOCITY_Y, index)};
}

LinkFields readLink(const PhysicsApi& api, std::uint32_t index) {
    return {api.get(ORV_LINK, ORV_LINK_FIRST, index), api.get(ORV_LINK, ORV_LINK_SECOND, index),
            api.get(ORV_LINK, ORV_LINK_LENGTH, index), api.get(ORV_LINK, ORV_LINK_MODE, index)};
}

// The checks are non-fatal, so one call reports every field that differs. They compare with ==: a
// NaN never matches, even an expected one, and -0.0 matches 0.0.
void expectBody(const PhysicsApi& api, std::uint32_t index, const BodyFields& expected) {
    const BodyFields got = readBody(api, index);
    EXPECT_EQ(got.x, expected.x) << "body " << index;
    EXPECT_EQ(got.y, expected.y) << "body " << index;
    EXPECT_EQ(got.group, expected.group) << "body " << index;
    EXPECT_EQ(got.radius, expected.radius) << "body " << index;
    EXPECT_EQ(got.weight, expected.weight) << "body " << index;
    EXPECT_EQ(got.userValue, expected.userValue) << "body " << index;
    EXPECT_EQ(got.previousX, expected.previousX) << "body " << index;
    EXPECT_EQ(got.previousY, expected.previousY) << "body " << index;
    EXPECT_EQ(got.velocityX, expected.velocityX) << "body " << index;
    EXPECT_EQ(got.velocityY, expected.velocityY) << "body " << index;
}

void expectLink(const PhysicsApi& api, std::uint32_t index, const LinkFields& expected) {
    const LinkFields got = readLink(api, index);
    EXPECT_EQ(got.first, expected.first) << "link " << index;
    EXPECT_EQ(got.second, expected.second) << "link " << index;
    EXPECT_EQ(got.length, expected.length) << "link " << index;
    EXPECT_EQ(got.mode, expected.mode) << "link " << index;
}

std::uint32_t markedBody(const PhysicsApi& api) {
    const BodyFields& m = markedBodyFields;
    const std::uint32_t index = static_cast<std::uint32_t>(api.create(ORV_BODY));
    api.set(ORV_BODY, ORV_X, index, m.x);
    api.set(ORV_BODY, ORV_Y, index, m.y);
    api.set(ORV_BODY, ORV_GROUP, index, m.group);
    api.set(ORV_BODY, ORV_RADIUS, index, m.radius);
    api.set(ORV_BODY, ORV_WEIGHT, index, m.weight);
    api.set(ORV_BODY, ORV_USER_VALUE, index, m.userValue);
    // The motion goes in with one call, apart from the six properties. Its previous position (7.5,
    // 8.5) differs from the current one (1.5, 2.5), so a mix-up of the two shows.
    api.setMotion(index, m.previousX, m.previousY, m.velocityX, m.velocityY);
    return index;
}

// The ends and the mode are whole numbers because those fields hold integers: 14.5 would read back
// as 14 and fail expectLink. Bodies 11 and 12 are named without being created here.
std::uint32_t markedLink(const PhysicsApi& api) {
    const LinkFields& m = markedLinkFields;
    const std::uint32_t index = static_cast<std::uint32_t>(api.create(ORV_LINK));
    api.set(ORV_LINK, ORV_LINK_FIRST, index, m.first);
    api.set(ORV_LINK, ORV_LINK_SECOND, index, m.second);
    api.set(ORV_LINK, ORV_LINK_LENGTH, index, m.length);
    api.set(ORV_LINK, ORV_LINK_MODE, index, m.mode);
    return index;
}
