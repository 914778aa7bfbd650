// The replay file's bytes: the checksum's known value, every field of every chunk read back as
// written, and the chunks refused out of their order.
#include "framework/replay_file.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> joined(const std::vector<std::vector<std::uint8_t>>& parts) {
    std::vector<std::uint8_t> bytes;
    for (const auto& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

TEST(ReplayFileTest, TheChecksumIsTheCrc32OfTheCheckValue) {
    const std::string check = "123456789";  // CRC-32's published check value: CBF43926
    EXPECT_EQ(crc32Of(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0xCBF43926u);
}

TEST(ReplayFileTest, TheFileStartsWithItsMagicAndVersionAndEveryChunkWithItsTypeAndLength) {
    EXPECT_EQ(replayFileStart(),
              (std::vector<std::uint8_t>{'T', 'V', 'R', 'E', 'P', 'L', 'A', 'Y', 1, 0, 0, 0}));
    const std::vector<std::uint8_t> hash = replayHashChunk(ReplayHash{0x01020304, 0x1122334455667788u});
    EXPECT_EQ(std::vector<std::uint8_t>(hash.begin(), hash.end() - 4),
              (std::vector<std::uint8_t>{'H', 'A', 'S',  'H',  12,   0,    0,    0,    4,    3,
                                         2,   1,   0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}));
    EXPECT_EQ(replayFramesChunk(1, {ReplayFrame{}}).size(), 12u + 8u + 126u);
}

TEST(ReplayFileTest, EveryFieldReadsBackAsWritten) {
    const ReplayStart start{"a program", "9.8.7", 1234, 567, 0xDEADBEEF, "--bodies \"12\""};
    ReplayFrame first;
    first.keyHeld[4] = 0x21;
    first.keyPressed[31] = 0x80;
    first.keyReleased[0] = 0x01;
    first.lastKey = 0x41;
    first.buttonHeld = 5;
    first.buttonPressed = 1;
    first.buttonReleased = 4;
    first.wheelUp = 1;
    first.wheelDown = 0;
    first.wheelDelta = -119;
    first.wheelSteps = -3;
    first.cursorX = -20;
    first.cursorY = 70000;
    first.clientWidth = 1234;
    first.clientHeight = 567;
    ReplayFrame second;
    second.wheelDown = 1;
    const std::vector<std::uint8_t> bytes =
        joined({replayFileStart(), replayStartChunk(start), replayFramesChunk(1, {first}),
                replayHashChunk(ReplayHash{1, 77}), replayFramesChunk(2, {second}),
                replayEndChunk(ReplayHash{2, 99})});

    ReplayContents contents;
    std::string error;
    ASSERT_TRUE(readReplay(bytes, contents, error)) << error;
    EXPECT_EQ(contents.start.program, "a program");
    EXPECT_EQ(contents.start.templateVersion, "9.8.7");
    EXPECT_EQ(contents.start.width, 1234);
    EXPECT_EQ(contents.start.height, 567);
    EXPECT_EQ(contents.start.seed, 0xDEADBEEFu);
    EXPECT_EQ(contents.start.options, "--bodies \"12\"");
    ASSERT_EQ(contents.frames.size(), 2u);
    const ReplayFrame& read = contents.frames[0];
    EXPECT_EQ(read.keyHeld[4], 0x21);
    EXPECT_EQ(read.keyPressed[31], 0x80);
    EXPECT_EQ(read.keyReleased[0], 0x01);
    EXPECT_EQ(read.lastKey, 0x41);
    EXPECT_EQ(read.buttonHeld, 5);
    EXPECT_EQ(read.buttonPressed, 1);
    EXPECT_EQ(read.buttonReleased, 4);
    EXPECT_EQ(read.wheelUp, 1);
    EXPECT_EQ(read.wheelDelta, -119);
    EXPECT_EQ(read.wheelSteps, -3);
    EXPECT_EQ(read.cursorX, -20);
    EXPECT_EQ(read.cursorY, 70000);
    EXPECT_EQ(read.clientWidth, 1234);
    EXPECT_EQ(read.clientHeight, 567);
    EXPECT_EQ(contents.frames[1].wheelDown, 1);
    ASSERT_EQ(contents.hashes.size(), 2u);
    EXPECT_EQ(contents.hashes[0].frame, 1u);
    EXPECT_EQ(contents.hashes[0].hash, 77u);
    EXPECT_EQ(contents.hashes[1].frame, 2u);
    EXPECT_EQ(contents.hashes[1].hash, 99u);
    EXPECT_TRUE(contents.complete);
    EXPECT_EQ(contents.note, "");
}

struct OutOfOrder {
    const char* name;
    std::vector<std::vector<std::uint8_t>> chunks;  // after the file's start
    std::string saying;
};

std::ostream& operator<<(std::ostream& out, const OutOfOrder& order) {
    return out << order.name;
}

const ReplayStart someStart{"p", "1", 10, 10, 1, ""};

class ReplayFileOrderTest : public ::testing::TestWithParam<OutOfOrder> {};

INSTANTIATE_TEST_SUITE_P(
    Chunks, ReplayFileOrderTest,
    ::testing::Values(
        OutOfOrder{"NoHead", {replayFramesChunk(1, {ReplayFrame{}})}, "does not begin with its HEAD"},
        OutOfOrder{"TwoHeads", {replayStartChunk(someStart), replayStartChunk(someStart)}, "second HEAD"},
        OutOfOrder{"FramesSkipped",
                   {replayStartChunk(someStart), replayFramesChunk(2, {ReplayFrame{}})},
                   "does not continue frame 0"},
        OutOfOrder{
            "HashOfAnotherFrame",
            {replayStartChunk(someStart), replayFramesChunk(1, {ReplayFrame{}}), replayHashChunk({2, 0})},
            "names frame 2 after frame 1"},
        OutOfOrder{"ChunkAfterTheEnd",
                   {replayStartChunk(someStart), replayEndChunk({0, 0}), replayHashChunk({0, 0})},
                   "follows its END"}),
    [](const ::testing::TestParamInfo<OutOfOrder>& info) { return std::string(info.param.name); });

TEST_P(ReplayFileOrderTest, IsRefused) {
    std::vector<std::vector<std::uint8_t>> parts = {replayFileStart()};
    parts.insert(parts.end(), GetParam().chunks.begin(), GetParam().chunks.end());
    ReplayContents contents;
    std::string error;
    EXPECT_FALSE(readReplay(joined(parts), contents, error));
    EXPECT_NE(error.find(GetParam().saying), std::string::npos) << error;
}

}  // namespace
