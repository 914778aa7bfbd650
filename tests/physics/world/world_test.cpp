// The world through its exports: creation, numbering, field routing (a body's properties and
// its motion), conversions, the factors read back, the initialize call, property ids that name
// no field and indices that name no record. Each test starts from an empty world;
// indices are still taken relative to what creation returns, so that a test shows the
// numbering rather than assumes it.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "double_bits.h"
#include "fresh_world.h"
#include "linked_api.h"
#include "record_fields.h"
#include "special_values.h"
#include "unknown_property_ids.h"
#include "world_cases.h"

namespace {

using WorldRecords = FreshWorld;

const PhysicsApi linked = linkedPhysicsApi();

// Values a double field keeps bit for bit, signed zero and a NaN's payload included.
const double exactValues[] = {-0.0,
                              std::numeric_limits<double>::denorm_min(),
                              -std::numeric_limits<double>::max(),
                              inf,
                              -inf,
                              fromBits(0x7ff8000000001234ull),  // a quiet NaN with a payload
                              -1e-300,
                              -7.25};

const std::int32_t motionFields[] = {ORV_MOTION_PREVIOUS_X, ORV_MOTION_PREVIOUS_Y, ORV_MOTION_VELOCITY_X,
                                     ORV_MOTION_VELOCITY_Y};

// The four factors as orvPhysicsGetFactor reads them.
struct Factors {
    double damping;           // velocity multiplier per step
    double gravityState;      // ORV_GRAVITY_ON lets gravity act
    double gravityDirection;  // ORV_GRAVITY_DOWN lets gravity act
    double gravity;           // weight * gravity / 1000 length units per step
};

void setFactors(const Factors& factors) {
    orvPhysicsFactor(ORV_DAMPING, factors.damping);
    orvPhysicsFactor(ORV_GRAVITY_STATE, factors.gravityState);
    orvPhysicsFactor(ORV_GRAVITY_DIRECTION, factors.gravityDirection);
    orvPhysicsFactor(ORV_GRAVITY, factors.gravity);
}

void expectFactors(const Factors& expected) {
    EXPECT_EQ(orvPhysicsGetFactor(ORV_DAMPING), expected.damping);
    EXPECT_EQ(orvPhysicsGetFactor(ORV_GRAVITY_STATE), expected.gravityState);
    EXPECT_EQ(orvPhysicsGetFactor(ORV_GRAVITY_DIRECTION), expected.gravityDirection);
    EXPECT_EQ(orvPhysicsGetFactor(ORV_GRAVITY), expected.gravity);
}

// A value of its own in each factor, none of them 9.0.
constexpr Factors markedFactors{0.25, 11.0, 15.0, 500.0};

TEST_F(WorldRecords, NewRecordsReadTheirCreationValues) {
    expectBody(linked, orvPhysicsCreate(ORV_BODY), newBodyFields);
    expectLink(linked, orvPhysicsCreate(ORV_LINK), newLinkFields);
}

TEST_F(WorldRecords, BodiesAndLinksAreNumberedDenselyAndSeparately) {
    const std::int32_t body = orvPhysicsCreate(ORV_BODY);
    ASSERT_GE(body, 0);
    EXPECT_EQ(orvPhysicsCreate(ORV_BODY), body + 1);
    const std::int32_t link = orvPhysicsCreate(ORV_LINK);
    ASSERT_GE(link, 0);
    EXPECT_EQ(orvPhysicsCreate(ORV_LINK), link + 1);
    EXPECT_EQ(orvPhysicsCreate(ORV_BODY), body + 2);
    EXPECT_EQ(orvPhysicsCreate(ORV_LINK), link + 2);
}

TEST_F(WorldRecords, LaterCreationsLeaveEarlierRecordsAlone) {
    const std::uint32_t body = markedBody(linked);
    const std::uint32_t link = markedLink(linked);
    for (int i = 0; i < 100; ++i) {
        orvPhysicsCreate(ORV_BODY);
        orvPhysicsCreate(ORV_LINK);
    }
    expectBody(linked, body, markedBodyFields);
    expectLink(linked, link, markedLinkFields);
}

TEST_F(WorldRecords, OnlyKindBodyCreatesABody) {
    const struct {
        std::int32_t kind;
        bool createsBody;
    } cases[] = {{ORV_BODY, true}, {ORV_LINK, false}, {0, false},        {6, false},
                 {99, false},      {-1, false},       {int32Min, false}, {int32Max, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::int32_t body = orvPhysicsCreate(ORV_BODY);
        const std::int32_t link = orvPhysicsCreate(ORV_LINK);
        const std::int32_t created = orvPhysicsCreate(c.kind);
        EXPECT_EQ(created, c.createsBody ? body + 1 : link + 1);
        EXPECT_EQ(orvPhysicsCreate(ORV_BODY), c.createsBody ? body + 2 : body + 1);
        EXPECT_EQ(orvPhysicsCreate(ORV_LINK), c.createsBody ? link + 1 : link + 2);
        if (c.createsBody) {
            EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_USER_VALUE, created), -1.0);
        } else {
            EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_FIRST, created), -1.0);
        }
    }
}

TEST_F(WorldRecords, EachBodyPropertyWritesOnlyItsField) {
    const struct {
        std::int32_t property;
        BodyFields expected;
    } cases[] = {
        {ORV_X, {9.0, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 10.5, 11.5}},
        {ORV_Y, {1.5, 9.0, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 10.5, 11.5}},
        {ORV_GROUP, {1.5, 2.5, 9.0, 4.5, 5.5, 6.5, 7.5, 8.5, 10.5, 11.5}},
        {ORV_RADIUS, {1.5, 2.5, 3.5, 9.0, 5.5, 6.5, 7.5, 8.5, 10.5, 11.5}},
        {ORV_WEIGHT, {1.5, 2.5, 3.5, 4.5, 9.0, 6.5, 7.5, 8.5, 10.5, 11.5}},
        {ORV_USER_VALUE, {1.5, 2.5, 3.5, 4.5, 5.5, 9.0, 7.5, 8.5, 10.5, 11.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        const std::uint32_t body = markedBody(linked);
        orvPhysicsSet(ORV_BODY, c.property, body, 9.0);
        expectBody(linked, body, c.expected);
    }
}

// Each argument lands in its own field, and nothing else moves: not the position (previous
// position and velocity are fields of their own, not derived from it), not the next body.
TEST_F(WorldRecords, SetMotionWritesOnlyTheFourMotionFields) {
    const std::uint32_t body = markedBody(linked);
    const std::uint32_t next = markedBody(linked);
    const std::uint32_t link = markedLink(linked);
    orvPhysicsSetMotion(body, 20.5, 21.5, 22.5, 23.5);
    expectBody(linked, body, {1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 20.5, 21.5, 22.5, 23.5});
    expectBody(linked, next, markedBodyFields);
    expectLink(linked, link, markedLinkFields);
    expectFactors({0.0, -1.0, -1.0, 0.0});
}

TEST_F(WorldRecords, EachLinkPropertyWritesOnlyItsField) {
    const struct {
        std::int32_t property;
        LinkFields expected;
    } cases[] = {
        {ORV_LINK_FIRST, {9.0, 12.0, 13.5, 14.0}},
        {ORV_LINK_SECOND, {11.0, 9.0, 13.5, 14.0}},
        {ORV_LINK_LENGTH, {11.0, 12.0, 9.0, 14.0}},
        {ORV_LINK_MODE, {11.0, 12.0, 13.5, 9.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        const std::uint32_t link = markedLink(linked);
        orvPhysicsSet(ORV_LINK, c.property, link, 9.0);
        expectLink(linked, link, c.expected);
    }
}

TEST_F(WorldRecords, UnknownPropertyIdsNameNoField) {
    expectUnknownPropertyIdsNameNoField(linked);
}

TEST_F(WorldRecords, AnyKindButBodyAddressesTheLinks) {
    const std::int32_t linkKinds[] = {ORV_LINK, 0, 99, -7};
    for (std::int32_t kind : linkKinds) {
        SCOPED_TRACE(kind);
        const std::uint32_t link = markedLink(linked);
        orvPhysicsSet(kind, ORV_LINK_LENGTH, link, 0.25);
        EXPECT_EQ(orvPhysicsGet(kind, ORV_LINK_LENGTH, link), 0.25);
        EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_LENGTH, link), 0.25);
    }
}

TEST_F(WorldRecords, DoubleFieldsKeepTheValueBitForBit) {
    const std::int32_t bodyProperties[] = {ORV_X, ORV_Y, ORV_GROUP, ORV_RADIUS, ORV_WEIGHT, ORV_USER_VALUE};
    for (double value : exactValues) {
        SCOPED_TRACE(value);
        const std::uint32_t body = orvPhysicsCreate(ORV_BODY);
        for (std::int32_t property : bodyProperties) {
            SCOPED_TRACE(property);
            orvPhysicsSet(ORV_BODY, property, body, value);
            EXPECT_EQ(bitsOf(orvPhysicsGet(ORV_BODY, property, body)), bitsOf(value));
        }
        orvPhysicsSetMotion(body, value, value, value, value);
        for (std::int32_t field : motionFields) {
            SCOPED_TRACE(testing::Message() << "motion field " << field);
            EXPECT_EQ(bitsOf(orvPhysicsGetMotion(field, body)), bitsOf(value));
        }
        const std::uint32_t link = orvPhysicsCreate(ORV_LINK);
        orvPhysicsSet(ORV_LINK, ORV_LINK_LENGTH, link, value);
        EXPECT_EQ(bitsOf(orvPhysicsGet(ORV_LINK, ORV_LINK_LENGTH, link)), bitsOf(value));
    }
}

TEST_F(WorldRecords, LinkIntegerFieldsTruncateTowardZeroAndSaturate) {
    const std::int32_t properties[] = {ORV_LINK_FIRST, ORV_LINK_SECOND, ORV_LINK_MODE};
    for (const LinkIntegerCase& c : linkIntegerCases) {
        SCOPED_TRACE(c.value);
        for (std::int32_t property : properties) {
            SCOPED_TRACE(property);
            const std::uint32_t link = orvPhysicsCreate(ORV_LINK);
            orvPhysicsSet(ORV_LINK, property, link, 5.0);
            orvPhysicsSet(ORV_LINK, property, link, c.value);
            const double got = orvPhysicsGet(ORV_LINK, property, link);
            EXPECT_EQ(got, c.stored);
            EXPECT_FALSE(std::signbit(got) && got == 0.0) << "an integer has no negative zero";
        }
    }
}

TEST_F(WorldRecords, InitializeKeepsEveryRecordCountAndFactor) {
    constexpr int bodies = 30;
    std::vector<std::uint32_t> created;
    for (int i = 0; i < bodies; ++i) {
        const std::int32_t index = orvPhysicsCreate(ORV_BODY);
        orvPhysicsSet(ORV_BODY, ORV_X, index, i);
        orvPhysicsSet(ORV_BODY, ORV_Y, index, -i);
        orvPhysicsSet(ORV_BODY, ORV_GROUP, index, i * 0.5);
        orvPhysicsSet(ORV_BODY, ORV_RADIUS, index, i + 0.25);
        orvPhysicsSet(ORV_BODY, ORV_WEIGHT, index, 2.0 * i);
        orvPhysicsSet(ORV_BODY, ORV_USER_VALUE, index, 100.0 + i);
        orvPhysicsSetMotion(index, i + 0.5, -0.5 - i, 0.125 * i, -0.25 * i);
        created.push_back(index);
    }
    const std::uint32_t link = markedLink(linked);
    setFactors(markedFactors);

    orvPhysicsInitialize();
    orvPhysicsInitialize();

    for (int i = 0; i < bodies; ++i) {
        SCOPED_TRACE(i);
        expectBody(linked, created[i],
                   {double(i), double(-i), i * 0.5, i + 0.25, 2.0 * i, 100.0 + i, i + 0.5, -0.5 - i,
                    0.125 * i, -0.25 * i});
    }
    expectLink(linked, link, markedLinkFields);
    expectFactors(markedFactors);
    EXPECT_EQ(orvPhysicsCreate(ORV_BODY), std::int32_t(created.back()) + 1);
    EXPECT_EQ(orvPhysicsCreate(ORV_LINK), std::int32_t(link) + 1);
}

TEST_F(WorldRecords, SetWithAnIndexThatNamesNoRecordIsIgnored) {
    const std::uint32_t body = markedBody(linked);
    for (std::uint32_t index : indicesBeyond(body)) {
        SCOPED_TRACE(index);
        for (std::int32_t property : {ORV_X, ORV_Y, ORV_GROUP, ORV_RADIUS, ORV_WEIGHT, ORV_USER_VALUE}) {
            orvPhysicsSet(ORV_BODY, property, index, 9.0);
        }
        orvPhysicsSetMotion(index, 9.0, 9.0, 9.0, 9.0);
    }
    expectBody(linked, body, markedBodyFields);
    EXPECT_EQ(orvPhysicsCreate(ORV_BODY), std::int32_t(body) + 1);
    expectBody(linked, body + 1, newBodyFields);

    const std::uint32_t link = markedLink(linked);
    for (std::uint32_t index : indicesBeyond(link)) {
        SCOPED_TRACE(index);
        for (std::int32_t property : {ORV_LINK_FIRST, ORV_LINK_SECOND, ORV_LINK_LENGTH, ORV_LINK_MODE}) {
            orvPhysicsSet(ORV_LINK, property, index, 9.0);
        }
    }
    expectLink(linked, link, markedLinkFields);
    EXPECT_EQ(orvPhysicsCreate(ORV_LINK), std::int32_t(link) + 1);
    expectLink(linked, link + 1, newLinkFields);
}

TEST_F(WorldRecords, GetWithAnIndexThatNamesNoRecordIsAQuietNaN) {
    const std::uint32_t body = markedBody(linked);
    const std::uint32_t link = markedLink(linked);
    const std::int32_t bodyProperties[] = {ORV_X,      ORV_Y,          ORV_GROUP, ORV_RADIUS,
                                           ORV_WEIGHT, ORV_USER_VALUE, 9};
    for (std::int32_t property : bodyProperties) {
        for (std::uint32_t index : indicesBeyond(body)) {
            SCOPED_TRACE(testing::Message() << "body property " << property << " index " << index);
            EXPECT_TRUE(isQuietNaN(orvPhysicsGet(ORV_BODY, property, index)));
        }
    }
    for (std::int32_t field : motionFields) {
        for (std::uint32_t index : indicesBeyond(body)) {
            SCOPED_TRACE(testing::Message() << "motion field " << field << " index " << index);
            EXPECT_TRUE(isQuietNaN(orvPhysicsGetMotion(field, index)));
        }
    }
    const std::int32_t linkProperties[] = {ORV_LINK_FIRST, ORV_LINK_SECOND, ORV_LINK_LENGTH, ORV_LINK_MODE,
                                           0};
    for (std::int32_t property : linkProperties) {
        for (std::uint32_t index : indicesBeyond(link)) {
            SCOPED_TRACE(testing::Message() << "link property " << property << " index " << index);
            EXPECT_TRUE(isQuietNaN(orvPhysicsGet(ORV_LINK, property, index)));
        }
    }
}

TEST_F(WorldRecords, GetMotionOfAnyOtherFieldIsAQuietNaN) {
    const std::uint32_t body = markedBody(linked);
    const std::int32_t notMotionFields[] = {-1, 4, 5, 16, 23, 26, int32Min, int32Max};
    for (std::int32_t field : notMotionFields) {
        SCOPED_TRACE(field);
        EXPECT_TRUE(isQuietNaN(orvPhysicsGetMotion(field, body)));
    }
}

// --- the factors read back --------------------------------------------------------------------

// Ids that name no factor: the kinds, the body properties, the factor values, the numbers that
// name nothing, and the link properties.
const std::int32_t notFactorIds[] = {0,  1,  2,  3,  4,  6,  7,  9,        10,
                                     11, 12, 14, 15, 17, 20, -1, int32Min, int32Max};

TEST_F(WorldRecords, FactorsReadTheirValuesAtLoad) {
    expectFactors({0.0, -1.0, -1.0, 0.0});
}

TEST_F(WorldRecords, EachFactorIdWritesOnlyItsFactor) {
    const struct {
        std::int32_t id;
        Factors expected;
    } cases[] = {
        {ORV_DAMPING, {9.0, 11.0, 15.0, 500.0}},
        {ORV_GRAVITY_STATE, {0.25, 9.0, 15.0, 500.0}},
        {ORV_GRAVITY_DIRECTION, {0.25, 11.0, 9.0, 500.0}},
        {ORV_GRAVITY, {0.25, 11.0, 15.0, 9.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        setFactors(markedFactors);
        orvPhysicsFactor(c.id, 9.0);
        expectFactors(c.expected);
    }
}

TEST_F(WorldRecords, OtherFactorIdsWriteNothingAndReadAQuietNaN) {
    setFactors(markedFactors);
    for (std::int32_t id : notFactorIds) {
        SCOPED_TRACE(id);
        orvPhysicsFactor(id, 9.0);
        expectFactors(markedFactors);
        EXPECT_TRUE(isQuietNaN(orvPhysicsGetFactor(id)));
    }
}

TEST_F(WorldRecords, FactorsKeepTheValueBitForBit) {
    const std::int32_t ids[] = {ORV_DAMPING, ORV_GRAVITY_STATE, ORV_GRAVITY_DIRECTION, ORV_GRAVITY};
    for (double value : exactValues) {
        SCOPED_TRACE(value);
        for (std::int32_t id : ids) {
            SCOPED_TRACE(id);
            orvPhysicsFactor(id, value);
            EXPECT_EQ(bitsOf(orvPhysicsGetFactor(id)), bitsOf(value));
        }
    }
}

// 16 is both the gravity factor and the body property of the user value: two fields apart.
TEST_F(WorldRecords, GravityAndUserValueShareTheirNumberButNotTheirField) {
    const std::uint32_t body = markedBody(linked);
    orvPhysicsFactor(ORV_GRAVITY, 9.0);
    EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_USER_VALUE, body), markedBodyFields.userValue);
    orvPhysicsSet(ORV_BODY, ORV_USER_VALUE, body, 3.5);
    EXPECT_EQ(orvPhysicsGetFactor(ORV_GRAVITY), 9.0);
    EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_USER_VALUE, body), 3.5);
}

}  // namespace
