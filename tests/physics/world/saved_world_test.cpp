// The world saved to bytes, restored from them and hashed: the written layout byte for byte,
// the round trip's bits, and every refusal leaving the world exactly as it was.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "fresh_world.h"
#include "linked_api.h"
#include "physics/world_reset.h"
#include "pile_scene.h"
#include "saved_world_reference.h"
#include "tests/support/allocation_probe.h"

namespace {

using reference::Bytes;

// Copies the bits instead of converting a number, so a NaN's sign and payload can be chosen
// exactly.
double fromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Asks for the size with a null buffer, then fills a buffer of just that size. Most tests compare
// worlds through this form, so the second call's return value is checked as well.
Bytes saved() {
    const std::int64_t size = orvPhysicsSaveState(nullptr, 0);
    Bytes bytes(static_cast<std::size_t>(size));
    EXPECT_EQ(orvPhysicsSaveState(bytes.data(), size), size);
    return bytes;
}

std::int32_t restore(const Bytes& bytes) {
    return orvPhysicsRestoreState(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

// Takes the radius before the group, while the saved form holds the group first. Motion and the
// user value are left as they were.
void setBody(std::int32_t body, double x, double y, double radius, double group, double weight) {
    const auto index = static_cast<std::uint32_t>(body);
    orvPhysicsSet(ORV_BODY, ORV_X, index, x);
    orvPhysicsSet(ORV_BODY, ORV_Y, index, y);
    orvPhysicsSet(ORV_BODY, ORV_RADIUS, index, radius);
    orvPhysicsSet(ORV_BODY, ORV_GROUP, index, group);
    orvPhysicsSet(ORV_BODY, ORV_WEIGHT, index, weight);
}

void buildPile(int bodies) {
    buildPileScene(linkedPhysicsApi(), bodies);
}

// More bodies and links, each marked, as a world grows after it was saved.
void growBy(int records) {
    // The marks differ from what a new record holds (x 0, user value -1, motion 0, link mode -1),
    // so a record left over from here can be told from a new one.
    for (int i = 0; i < records; ++i) {
        const auto body = static_cast<std::uint32_t>(orvPhysicsCreate(ORV_BODY));
        orvPhysicsSet(ORV_BODY, ORV_X, body, 1000.0 + i);
        orvPhysicsSet(ORV_BODY, ORV_USER_VALUE, body, 7.0);
        orvPhysicsSetMotion(body, 1.0, 1.0, 5.0, 5.0);
        orvPhysicsSet(ORV_LINK, ORV_LINK_MODE, static_cast<std::uint32_t>(orvPhysicsCreate(ORV_LINK)), 21.0);
    }
}

// Every step's saved form, which holds every field of the world.
std::vector<Bytes> savedSteps(int steps) {
    std::vector<Bytes> forms;
    for (int step = 0; step < steps; ++step) {
        // The step comes before the save, so the first form is the world after one step and the
        // starting state is not in the list.
        orvPhysicsUpdate();
        forms.push_back(saved());
    }
    return forms;
}

using SavedWorld = FreshWorld;

// Gives the fields distinct or extreme values through the API, builds the expected bytes by hand
// in the format's order, and compares the two. A field moved, dropped or rounded then shows as a
// difference in bytes.
TEST_F(SavedWorld, IsTheWrittenLayoutByteForByte) {
    orvPhysicsFactor(ORV_DAMPING, 0.5);
    orvPhysicsFactor(ORV_GRAVITY_STATE, ORV_GRAVITY_ON);
    orvPhysicsFactor(ORV_GRAVITY, -2.25);  // gravityDirection keeps its initial -1
    const std::int32_t a = orvPhysicsCreate(ORV_BODY);
    const std::int32_t b = orvPhysicsCreate(ORV_BODY);
    const std::int32_t link = orvPhysicsCreate(ORV_LINK);
    setBody(a, 1.5, -2.5, 3.0, 4.0, 5.0);
    orvPhysicsSetMotion(0, 6.0, 7.0, 8.0, 9.0);
    // -0.0 equals 0.0 in a comparison of numbers; only the comparison of bytes sees that its sign
    // was kept.
    orvPhysicsSet(ORV_BODY, ORV_USER_VALUE, 0, -0.0);
    // The smallest denormal would be lost if anything on the way flushed it to zero. This body's
    // motion and user value are not set, so the expected bytes carry their initial 0 and -1.
    setBody(b, 1e300, std::numeric_limits<double>::denorm_min(), -1.0, 0.0, 0.0);
    orvPhysicsSet(ORV_LINK, ORV_LINK_FIRST, static_cast<std::uint32_t>(link), 1.0);
    orvPhysicsSet(ORV_LINK, ORV_LINK_SECOND, static_cast<std::uint32_t>(link), -7.0);
    orvPhysicsSet(ORV_LINK, ORV_LINK_LENGTH, static_cast<std::uint32_t>(link), 12.125);
    orvPhysicsSet(ORV_LINK, ORV_LINK_MODE, static_cast<std::uint32_t>(link), 2147483647.0);

    Bytes expected = reference::header(2, 1);
    // Damping, gravity state, gravity direction, gravity: the order of the format, not of the
    // calls above.
    for (double factor : {0.5, 11.0, -1.0, -2.25})
        reference::appendDouble(expected, factor);
    // x, y, group, radius, the four motion values, weight, user value: ten doubles, so 80 bytes a
    // body.
    for (double field : {1.5, -2.5, 4.0, 3.0, 6.0, 7.0, 8.0, 9.0, 5.0, -0.0})
        reference::appendDouble(expected, field);
    for (double field :
         {1e300, std::numeric_limits<double>::denorm_min(), 0.0, -1.0, 0.0, 0.0, 0.0, 0.0, 0.0, -1.0})
        reference::appendDouble(expected, field);
    // First, second, mode, length: the mode goes before the length, although it was set after it.
    for (double field : {1.0, -7.0, 2147483647.0, 12.125})
        reference::appendDouble(expected, field);
    // Appends the checksum's place as 0, so that the form has its full length when it is sealed.
    reference::appendWord(expected, 0);
    reference::seal(expected);
    // 64 bytes of header and factors, 160 of bodies, 32 of the link and 8 of checksum make 264.
    ASSERT_EQ(expected.size(), 64u + 2 * 80 + 32 + 8);

    EXPECT_EQ(orvPhysicsSaveState(nullptr, 0), static_cast<std::int64_t>(expected.size()))
        << "a null buffer asks";
    // One byte short, 263 in all, and filled with a pattern so that even a partial write would
    // show. The call still returns the full size needed.
    Bytes tooSmall(expected.size() - 1, 0xa5);
    EXPECT_EQ(orvPhysicsSaveState(tooSmall.data(), static_cast<std::int64_t>(tooSmall.size())),
              static_cast<std::int64_t>(expected.size()));
    EXPECT_EQ(tooSmall, Bytes(expected.size() - 1, 0xa5)) << "too small a buffer is left as it was";
    EXPECT_EQ(saved(), expected);
    // The checksum covers every word but itself: (264 - 8) / 8 = 32 words.
    EXPECT_EQ(orvPhysicsStateHash(), reference::checksum(expected, (expected.size() - 8) / 8))
        << "without NaNs the hash is the checksum";

    // Back in from a world of another size: every field as written, the link's extreme and
    // zero-and-negative integers included.
    resetPhysicsWorld();
    // One body and no link, so the restore has to change both counts.
    orvPhysicsCreate(ORV_BODY);
    ASSERT_EQ(restore(expected), ORV_RESTORED);
    EXPECT_EQ(saved(), expected);
    EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_SECOND, static_cast<std::uint32_t>(link)), -7.0);
}

// Both ends of the 32-bit range are accepted. The values just beyond them, 2^31 and -2^31 - 1, are
// refused in the forgeries below.
TEST_F(SavedWorld, LinkIntegersAtTheEndsOfTheirRangeRestore) {
    const std::int32_t link = orvPhysicsCreate(ORV_LINK);
    orvPhysicsSet(ORV_LINK, ORV_LINK_FIRST, static_cast<std::uint32_t>(link), -2147483648.0);
    orvPhysicsSet(ORV_LINK, ORV_LINK_SECOND, static_cast<std::uint32_t>(link), 2147483647.0);
    orvPhysicsSet(ORV_LINK, ORV_LINK_MODE, static_cast<std::uint32_t>(link), 0.0);
    const Bytes form = saved();
    // Changed after the save, so that the 0 read at the end can only come from the restore.
    orvPhysicsSet(ORV_LINK, ORV_LINK_MODE, static_cast<std::uint32_t>(link), 5.0);
    ASSERT_EQ(restore(form), ORV_RESTORED);
    EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_FIRST, 0), -2147483648.0);
    EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_SECOND, 0), 2147483647.0);
    EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_MODE, 0), 0.0);
}

// With no records the form is 64 + 8 = 72 bytes, and the factors are the initial ones: 0, -1, -1
// and 0.
TEST_F(SavedWorld, AnEmptyWorldIsItsHeaderFactorsAndChecksum) {
    Bytes expected = reference::header(0, 0);
    for (double factor : {0.0, -1.0, -1.0, 0.0})
        reference::appendDouble(expected, factor);
    reference::appendWord(expected, 0);
    reference::seal(expected);
    EXPECT_EQ(saved(), expected);

    // And an empty world restores over one with records.
    buildPile(3);
    ASSERT_EQ(restore(expected), ORV_RESTORED);
    EXPECT_EQ(saved(), expected);
    // The next index is 0 again, so the restore took the body count back as well as the contents.
    EXPECT_EQ(orvPhysicsCreate(ORV_BODY), 0);
}

// Puts NaNs of different signs and payloads in three fields, and expects the hash to be the
// checksum of the saved words with each of those NaNs replaced by one pattern.
TEST_F(SavedWorld, HashFoldsEveryNaNToOnePatternAndSeesEveryOtherBit) {
    const std::int32_t body = orvPhysicsCreate(ORV_BODY);
    setBody(body, 1.0, 2.0, 3.0, 4.0, 5.0);
    orvPhysicsSet(ORV_BODY, ORV_USER_VALUE, 0, fromBits(0x7ff0000000000123ull));  // signalling
    orvPhysicsSetMotion(0, fromBits(0xfff8000000000000ull), 0.0, fromBits(0x7ff8dead00000000ull), 0.0);
    Bytes folded = saved();
    // The body starts at byte 64, and the NaNs are in its fields 4, 6 and 9: the first and third
    // motion values and the user value, at bytes 96, 112 and 136.
    for (std::size_t offset : {64u + 4 * 8, 64u + 6 * 8, 64u + 9 * 8})
        reference::putWord(folded, offset, 0x7ff8000000000000ull);
    const std::uint64_t hash = orvPhysicsStateHash();
    EXPECT_EQ(hash, reference::checksum(folded, (folded.size() - 8) / 8));

    // Other NaNs in the same fields: the same hash. One bit of a number: another.
    orvPhysicsSet(ORV_BODY, ORV_USER_VALUE, 0, fromBits(0xffffffffffffffffull));
    orvPhysicsSetMotion(0, fromBits(0x7ff0000000000001ull), 0.0, fromBits(0xfff0000000000002ull), 0.0);
    EXPECT_EQ(orvPhysicsStateHash(), hash);
    // x was 1.0, and this is the next double above it, so only the lowest bit differs.
    orvPhysicsSet(ORV_BODY, ORV_X, 0, fromBits(0x3ff0000000000001ull));
    EXPECT_NE(orvPhysicsStateHash(), hash);

    // An infinity is a number, not a NaN: where a NaN stood, it changes the hash.
    const std::uint64_t withNaN = orvPhysicsStateHash();
    // An infinity has the same all-ones exponent as a NaN and differs by its zero mantissa, so
    // folding by the exponent alone would fail here.
    orvPhysicsSet(ORV_BODY, ORV_USER_VALUE, 0, std::numeric_limits<double>::infinity());
    EXPECT_NE(orvPhysicsStateHash(), withNaN);
    orvPhysicsSet(ORV_BODY, ORV_USER_VALUE, 0, -std::numeric_limits<double>::infinity());
    EXPECT_NE(orvPhysicsStateHash(), withNaN);
}

// Records 40 steps from one saved start, then repeats them after restoring over different worlds.
// Comparing the form after every step catches a difference in the step where it arises, even if a
// later step would hide it.
TEST_F(SavedWorld, RestoredWorldStepsToTheSameBitsAsTheOriginal) {
    buildPile(60);
    const Bytes start = saved();
    const std::vector<Bytes> first = savedSteps(40);

    // Restored over the world it became, over a world that has grown since, and into a world
    // built afresh: each goes on exactly as the first time.
    ASSERT_EQ(restore(start), ORV_RESTORED);
    EXPECT_EQ(saved(), start) << "a restore then a save gives back the bytes";
    EXPECT_EQ(savedSteps(40), first);

    growBy(30);
    ASSERT_EQ(restore(start), ORV_RESTORED);
    // The pile's bodies are 0 to 59, so index 60 is the first one past the restored count, and
    // reading it gives NaN.
    EXPECT_TRUE(std::isnan(orvPhysicsGet(ORV_BODY, ORV_X, 60))) << "the later bodies are gone";
    EXPECT_EQ(savedSteps(40), first);

    // Restored in place over more records than it has, a world grows on as a new one would:
    // the next body and link are new, not the ones the restore put away.
    growBy(30);
    ASSERT_EQ(restore(start), ORV_RESTORED);
    ASSERT_EQ(orvPhysicsCreate(ORV_BODY), 60);
    // The body that growBy put at index 60 had x 1000, user value 7 and motion set; any of those
    // here would mean the old record was reused without being cleared.
    EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_X, 60), 0.0);
    EXPECT_EQ(orvPhysicsGet(ORV_BODY, ORV_USER_VALUE, 60), -1.0);
    EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_VELOCITY_X, 60), 0.0);
    const std::int32_t link = orvPhysicsCreate(ORV_LINK);
    EXPECT_EQ(orvPhysicsGet(ORV_LINK, ORV_LINK_MODE, static_cast<std::uint32_t>(link)), -1.0);
    ASSERT_EQ(restore(start), ORV_RESTORED);

    resetPhysicsWorld();
    ASSERT_EQ(restore(start), ORV_RESTORED);
    EXPECT_EQ(savedSteps(40), first);
    EXPECT_EQ(orvPhysicsCreate(ORV_BODY), 60) << "creation goes on from the restored count";
}

TEST_F(SavedWorld, FactorsAndMotionComeBackWithTheWorld) {
    buildPile(9);
    const Bytes start = saved();
    const double velocity = orvPhysicsGetMotion(ORV_MOTION_VELOCITY_X, 4);
    // Gravity and body 4's motion are changed after the save. The 30 and 0.97 expected below are
    // the pile's own factors, which must come back with the records.
    orvPhysicsFactor(ORV_GRAVITY, 0.0);
    orvPhysicsSetMotion(4, 0.0, 0.0, 99.0, 99.0);
    ASSERT_EQ(restore(start), ORV_RESTORED);
    EXPECT_EQ(orvPhysicsGetFactor(ORV_GRAVITY), 30.0);
    EXPECT_EQ(orvPhysicsGetFactor(ORV_DAMPING), 0.97);
    EXPECT_EQ(orvPhysicsGetMotion(ORV_MOTION_VELOCITY_X, 4), velocity);
}

TEST_F(SavedWorld, ARestoreIntoArraysWithRoomAllocatesNothing) {
    if (!allocationsAreWatched()) GTEST_SKIP() << unwatchedAllocations;
    buildPile(40);
    const Bytes start = saved();
    // Stepping changes the contents but not the number of records, so the arrays already have room
    // for what is restored.
    savedSteps(3);
    const AllocationRecord record = recordAllocations([&] { EXPECT_EQ(restore(start), ORV_RESTORED); });
    EXPECT_EQ(record.count, 0u) << "rolling back every frame costs no allocation";
    const AllocationRecord hashing = recordAllocations([] { orvPhysicsStateHash(); });
    EXPECT_EQ(hashing.count, 0u);
}

// --- refusals ---------------------------------------------------------------------------------

struct Refusal {
    // Goes into the failure trace, since thousands of cases run through one loop.
    std::string name;
    Bytes bytes;
    // What the restore must return, which also fixes the order of its checks where a form is wrong
    // in more than one way.
    std::int32_t code;
};

// The refusals of the saved form of a small world, with the code each must give by the
// format's rules.
std::vector<Refusal> refusalsOf(const Bytes& good) {
    std::vector<Refusal> cases;
    for (std::size_t length = 1; length < good.size(); ++length) {  // 0: in NoBufferOrANegativeSize...
        // A cut form is a wrong size even where the cut falls inside the header: what is left
        // still begins like a saved world, unlike the text in the forgeries.
        cases.push_back({"cut to " + std::to_string(length), Bytes(good.begin(), good.begin() + length),
                         ORV_RESTORE_WRONG_SIZE});
    }
    // One extra byte breaks the multiple of 8 that every form has; eight keep it, so only
    // comparing with the expected size finds them.
    for (std::size_t extra : {1u, 8u}) {
        Bytes longer = good;
        longer.resize(good.size() + extra, 0);
        cases.push_back({"longer by " + std::to_string(extra), longer, ORV_RESTORE_WRONG_SIZE});
    }
    // Flips each bit alone without sealing again. For five bodies and one link the form is 504
    // bytes, which gives 4032 flips.
    for (std::size_t offset = 0; offset < good.size(); ++offset) {
        for (int bit = 0; bit < 8; ++bit) {
            Bytes flipped = good;
            flipped[offset] = static_cast<unsigned char>(flipped[offset] ^ (1u << bit));
            std::int32_t code = ORV_RESTORE_CHECKSUM_MISMATCH;
            // The code follows from the order of checks: the first 12 bytes, the version, the
            // size, then the checksum. A flip in the counts at bytes 24 to 31 is therefore a
            // checksum mismatch, not counts that do not fit.
            if (offset < 12) {
                code = ORV_RESTORE_NOT_A_SAVED_WORLD;
            } else if (offset < 16) {
                // The version is 1, so flipping its lowest bit gives 0, while any other flip gives
                // a higher number, such as 3 for bit 1. The top bit counts as higher too, so the
                // version is not read as negative.
                code = offset == 12 && bit == 0 ? ORV_RESTORE_NOT_A_SAVED_WORLD  // version 0
                                                : ORV_RESTORE_NEWER_FORMAT;
            } else if (offset < 24) {
                code = ORV_RESTORE_WRONG_SIZE;
            }
            cases.push_back({"bit " + std::to_string(bit) + " of byte " + std::to_string(offset) + " flipped",
                             flipped, code});
        }
    }
    return cases;
}

// A saved form with one word replaced and sealed again, so that only the replaced word is wrong.
Bytes forged(Bytes bytes, std::size_t offset, std::uint64_t word) {
    // The word goes in before the sealing; the other way round, the checksum would refuse the form
    // before the word was looked at. The parameter is a copy, so the caller's good form stays
    // whole.
    reference::putWord(bytes, offset, word);
    reference::seal(bytes);
    return bytes;
}

// Passes the value on as bits, so -0.0 and NaN reach the form unchanged.
Bytes withDouble(const Bytes& bytes, std::size_t offset, double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return forged(bytes, offset, bits);
}

// Builds forms whose checksum is right, to reach the checks behind it: version, counts and link
// fields. The counts passed in must be those of the good form, with at least one body and one
// link.
std::vector<Refusal> forgeries(const Bytes& good, std::int32_t bodies, std::int32_t links) {
    // With five bodies the first link starts at 64 + 400 = 464.
    const std::size_t firstLink = 64 + 80 * static_cast<std::size_t>(bodies);
    // One word holds both counts, bodies in the low 32 bits and links in the high 32. Adding 1
    // adds a body, and adding 2^32 adds a link.
    const std::uint64_t counts = reference::wordAt(good, 24);
    Bytes newer = good;
    newer[12] = 2;
    reference::seal(newer);
    Bytes versionZero = good;
    versionZero[12] = 0;
    reference::seal(versionZero);
    // The traded case takes 80 bytes away and gives 64 back: 4 bodies and 3 links need 488 bytes
    // where the form has 504. The overflowing counts need about 2.4e11 bytes, too many for 32-bit
    // arithmetic.
    std::vector<Refusal> cases = {
        {"a version one higher", newer, ORV_RESTORE_NEWER_FORMAT},
        {"version 0", versionZero, ORV_RESTORE_NOT_A_SAVED_WORLD},
        {"one body more than the size holds", forged(good, 24, counts + 1), ORV_RESTORE_COUNTS_DO_NOT_FIT},
        {"one link more than the size holds", forged(good, 24, counts + (1ull << 32)),
         ORV_RESTORE_COUNTS_DO_NOT_FIT},
        {"one body fewer", forged(good, 24, counts - 1), ORV_RESTORE_COUNTS_DO_NOT_FIT},
        {"a negative body count", forged(good, 24, (counts & 0xffffffff00000000ull) | 0xffffffffull),
         ORV_RESTORE_COUNTS_DO_NOT_FIT},
        {"counts that overflow", forged(good, 24, 0x7fffffff7fffffffull), ORV_RESTORE_COUNTS_DO_NOT_FIT},
        {"a body traded for two links and a half",
         forged(forged(good, 24, counts - 1 + (2ull << 32)), 16, good.size()), ORV_RESTORE_COUNTS_DO_NOT_FIT},
    };
    // Doubles that no 32-bit integer gives back bit for bit. -0.0 is among them because an integer
    // has no negative zero, and 1e-300 because it would be cut to 0.
    const struct {
        const char* name;
        double value;
    } outOfRange[] = {{"2.5", 2.5},
                      {"NaN", std::numeric_limits<double>::quiet_NaN()},
                      {"2^31", 2147483648.0},
                      {"-2^31 - 1", -2147483649.0},
                      {"infinity", std::numeric_limits<double>::infinity()},
                      {"-0.0", -0.0},
                      {"1e-300", 1e-300}};
    for (const auto& value : outOfRange) {
        // Fields 0 to 2 of the last link are first, second and mode, the integers. Field 3, the
        // length, is a plain double and is not tried.
        for (std::size_t field = 0; field < 3; ++field) {
            cases.push_back(
                {std::string("link field ") + std::to_string(field) + " " + value.name,
                 withDouble(good, firstLink + 32 * static_cast<std::size_t>(links - 1) + 8 * field,
                            value.value),
                 ORV_RESTORE_LINK_FIELD_OUT_OF_RANGE});
        }
    }
    // Counts of which one is negative and which together give the size: -1 body and 5 links
    // are 64 - 80 + 160 + 8 bytes, the header, the factors, 72 more and the checksum.
    Bytes balanced = reference::header(-1, 5);
    balanced.resize(152, 0);
    reference::seal(balanced);
    // The total is right here, so comparing sizes is not enough: each count has to be checked for
    // its sign.
    cases.push_back({"-1 bodies and 5 links, which fill the size", balanced, ORV_RESTORE_COUNTS_DO_NOT_FIT});
    cases.push_back({"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', 0, 0, 0, 0},
                     ORV_RESTORE_NOT_A_SAVED_WORLD});
    return cases;
}

// The world is saved once, before the first case, so a change made by any refusal fails that case
// and is not taken as the new starting point.
void expectRefusedLeavingTheWorld(const std::vector<Refusal>& cases) {
    const Bytes before = saved();
    for (const Refusal& refusal : cases) {
        SCOPED_TRACE(refusal.name);
        EXPECT_EQ(restore(refusal.bytes), refusal.code);
        EXPECT_EQ(saved(), before) << "the world is as it was";
    }
}

TEST_F(SavedWorld, DamagedFormsAreRefusedEachWithItsCode) {
    buildPile(5);
    const Bytes good = saved();
    // The forgeries are told there is one link and work out its offset from that.
    ASSERT_EQ(reference::wordAt(good, 24) >> 32, 1u) << "the pile has one link";
    for (int i = 0; i < 3; ++i)
        orvPhysicsCreate(ORV_BODY);  // the world differs from the saved one
    // Body 6 is one of the three just added, which have indices 5 to 7.
    orvPhysicsSetMotion(6, 1.0, 2.0, 3.0, 4.0);
    expectRefusedLeavingTheWorld(refusalsOf(good));
    expectRefusedLeavingTheWorld(forgeries(good, 5, 1));
    ASSERT_EQ(restore(good), ORV_RESTORED) << "and the good form still restores";
}

TEST_F(SavedWorld, NoBufferOrANegativeSizeIsNotASavedWorld) {
    const Bytes good = saved();
    orvPhysicsCreate(ORV_BODY);
    EXPECT_EQ(orvPhysicsRestoreState(nullptr, 0), ORV_RESTORE_NOT_A_SAVED_WORLD);
    // The size is right for a saved world, so the missing buffer alone decides the code.
    EXPECT_EQ(orvPhysicsRestoreState(nullptr, static_cast<std::int64_t>(good.size())),
              ORV_RESTORE_NOT_A_SAVED_WORLD);
    EXPECT_EQ(orvPhysicsRestoreState(good.data(), -1), ORV_RESTORE_NOT_A_SAVED_WORLD);
    EXPECT_EQ(orvPhysicsRestoreState(good.data(), 0), ORV_RESTORE_WRONG_SIZE) << "nothing of it: cut at 0";
}

TEST_F(SavedWorld, ExhaustedMemoryRefusesTheRestoreAndLeavesTheWorld) {
    if (!allocationsAreWatched()) GTEST_SKIP() << unwatchedAllocations;
    // A hundred bodies saved and three in the world: the restore needs larger arrays, so there are
    // allocations to refuse.
    buildPile(100);
    const Bytes large = saved();
    resetPhysicsWorld();
    buildPile(3);
    const Bytes before = saved();
    // The first allocation refused (the bodies' array), then the second (the links', after the
    // bodies' was built aside): neither may leave anything behind.
    for (std::size_t refuseFrom : {0u, 1u}) {
        SCOPED_TRACE(refuseFrom);
        // The result is checked outside the recorded call, because a failing check needs memory
        // for its message.
        std::int32_t result = 0;
        recordAllocations([&] { result = restore(large); }, refuseFrom);
        EXPECT_EQ(result, ORV_RESTORE_OUT_OF_MEMORY);
        EXPECT_EQ(saved(), before);
    }
    // The same bytes restore once memory is there again, so the refusals came from the allocations
    // and not from the form.
    EXPECT_EQ(restore(large), ORV_RESTORED);
    EXPECT_EQ(saved(), large);
}

}  // namespace
