// A whole run of the game through start-up, recorded with --record and played back with
// --replay on the Win32 stand-in: the same world, score and last state; the user's own input
// ignored on playback; a state that differs stopped at its hash; and the table of files and
// options refused before any window exists.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "catch.h"
#include "framework/app_window.h"
#include "framework/replay.h"
#include "framework/replay_file.h"
#include "platform/simulation.h"
#include "tests/support/program_records.h"

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::uint32_t u32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// The END chunk is the file's last 24 bytes: "END ", length 12, frames, hash, checksum.
std::string lineFromEndChunk(const std::vector<std::uint8_t>& bytes) {
    const std::size_t end = bytes.size() - 24;
    EXPECT_EQ(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(end),
                          bytes.begin() + static_cast<std::ptrdiff_t>(end) + 4),
              "END ");
    const std::uint64_t hash =
        u32At(bytes, end + 12) | (static_cast<std::uint64_t>(u32At(bytes, end + 16)) << 32);
    char line[80];
    std::snprintf(line, sizeof line, "replay: %u frames, state %016llx\n", u32At(bytes, end + 8),
                  static_cast<unsigned long long>(hash));
    return line;
}

struct Outcome {
    int exitCode;
    std::string out;  // standard output
    std::string err;  // standard error
};

class CatchReplayTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }

    static void resetAll() {
        resetProgramRecords();
        game = CatchGame{};
    }

    // catch.exe with `arguments`, from a fresh process's records; `script` sets the frames' hooks.
    static Outcome run(const std::string& arguments, void (*script)() = nullptr) {
        resetAll();
        simulation::setCommandLine("catch.exe " + arguments);
        if (script) script();
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int code = WinMain(nullptr, nullptr, nullptr, 0);
        const std::string err = ::testing::internal::GetCapturedStderr();
        return Outcome{code, ::testing::internal::GetCapturedStdout(), err};
    }

    // One file a test: CTest runs the cases as processes of their own, side by side.
    const std::string file = [] {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        return ::testing::TempDir() + name + ".tvr";
    }();
};

// The pointer sweeps across the window (centred at 640, 300 on the 1920 by 1080 screen), two
// left clicks drop balls, Escape posted in frame 150 ends the run after frame 151.
void playedByHand() {
    for (int frame = 1; frame <= 150; ++frame) {
        simulation::atFrame(frame,
                            [frame] { simulation::setCursorPos(640 + (frame * 37) % 640, 300 + 400); });
    }
    for (int frame : {20, 90}) {
        simulation::atFrame(frame, [] {
            simulation::post(appWindow.window, WM_LBUTTONDOWN, 0, 0);
            simulation::post(appWindow.window, WM_LBUTTONUP, 0, 0);
        });
    }
    simulation::atFrame(150, [] { simulation::post(appWindow.window, WM_KEYDOWN, VK_ESCAPE, 0); });
}

// On playback, what the user does now: the pointer elsewhere, clicks and a key.
void userMeddles() {
    for (int frame = 1; frame <= 150; ++frame) {
        simulation::atFrame(frame, [] {
            simulation::setCursorPos(700, 350);
            simulation::post(appWindow.window, WM_LBUTTONDOWN, 0, 0);
            simulation::post(appWindow.window, WM_KEYDOWN, 'A', 0);
        });
    }
}

TEST_F(CatchReplayTest, APlaybackRunsTheRecordedWorldWhateverTheUserDoesNow) {
    const Outcome recorded = run("--record " + file, playedByHand);
    ASSERT_EQ(recorded.exitCode, 1) << recorded.err;
    EXPECT_EQ(recorded.out, "") << "recording prints nothing";
    const std::int32_t score = game.score;
    const std::int32_t missed = game.missedBalls;
    const std::size_t balls = game.balls.size();
    EXPECT_EQ(balls, 9u) << "two clicks of three balls";
    const std::uint64_t state = orvPhysicsStateHash();

    const std::vector<std::uint8_t> bytes = bytesOf(file);
    ASSERT_GT(bytes.size(), 24u);
    const Outcome played = run("--replay " + file, userMeddles);
    EXPECT_EQ(played.exitCode, 1) << played.err;
    EXPECT_EQ(played.err, "");
    EXPECT_EQ(played.out, lineFromEndChunk(bytes));
    EXPECT_EQ(played.out.substr(0, 20), "replay: 151 frames, ");
    EXPECT_EQ(game.score, score);
    EXPECT_EQ(game.missedBalls, missed);
    EXPECT_EQ(game.balls.size(), balls);
    EXPECT_EQ(orvPhysicsStateHash(), state);
    // catch keeps its rate with the pacer: a waitable timer where there is one, else Sleep.
    const auto waits = [] {
        return simulation::named("Sleep").size() + simulation::named("SetWaitableTimer").size();
    };
    EXPECT_EQ(waits(), 0u) << "no frame-rate limit on playback";

    const Outcome watched = run("--replay " + file + " --paced");
    EXPECT_EQ(watched.exitCode, 1) << watched.err;
    EXPECT_EQ(watched.out, played.out);
    EXPECT_GT(waits(), 0u) << "--paced keeps the program's frame-rate limit";
}

TEST_F(CatchReplayTest, APlaybackWhoseStateDiffersStopsAtTheHashAndSaysWhere) {
    ASSERT_EQ(run("--record " + file, playedByHand).exitCode, 1);
    std::vector<std::uint8_t> bytes = bytesOf(file);
    // The first FRMS chunk follows the file's start (12 bytes) and HEAD; its frame 30 gets
    // a left click (frames from byte 8 of the chunk, after first frame and count; the pressed
    // buttons at byte 98 of a frame), and the chunk its checksum again.
    const std::size_t head = 12 + 12 + u32At(bytes, 16);
    const std::size_t frame30 = head + 8 + 8 + 29 * 126;
    bytes[frame30 + 98] = 1;
    const std::uint32_t length = u32At(bytes, head + 4);
    const std::uint32_t crc = crc32Of(bytes.data() + head, 8 + length);
    for (int i = 0; i < 4; ++i)
        bytes[head + 8 + length + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    writeBytes(file, bytes);

    const Outcome played = run("--replay " + file);
    EXPECT_EQ(played.exitCode, replayDiffersExitCode);
    EXPECT_EQ(played.out, "");
    EXPECT_NE(played.err.find("catch: replay " + file + " differs at frame 60: recorded state "),
              std::string::npos)
        << played.err;
    EXPECT_EQ(simulation::named("MessageBoxA").size(), 1u);
}

TEST_F(CatchReplayTest, AClosedWindowEndsAPlaybackEarlyAndSaysSo) {
    ASSERT_EQ(run("--record " + file, playedByHand).exitCode, 1);

    // The close request posted in frame 10 ends the loop before frame 11.
    const Outcome played = run("--replay " + file, [] {
        simulation::atFrame(10, [] { simulation::post(appWindow.window, WM_CLOSE, 0, 0); });
    });

    EXPECT_EQ(played.exitCode, 1);
    EXPECT_EQ(played.out.substr(0, 19), "replay: 10 frames, ");
    EXPECT_NE(played.err.find("catch: replay " + file + " stopped after 10 of its 151 frames"),
              std::string::npos)
        << played.err;
}

// A small well-formed replay of catch: HEAD, two FRMS chunks of two frames each, END.
std::vector<std::uint8_t> smallReplay(const ReplayStart& start, bool withEnd = true) {
    std::vector<std::uint8_t> bytes = replayFileStart();
    const auto append = [&bytes](const std::vector<std::uint8_t>& chunk) {
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    };
    ReplayFrame frame;
    frame.clientWidth = 640;
    frame.clientHeight = 480;
    append(replayStartChunk(start));
    append(replayFramesChunk(1, {frame, frame}));
    append(replayFramesChunk(3, {frame, frame}));
    if (withEnd) append(replayEndChunk(ReplayHash{4, 0}));
    return bytes;
}

const ReplayStart catchStart{"catch", "0.1.0", 640, 480, 1, ""};

struct Refusal {
    const char* name;
    std::string arguments;            // after catch.exe; FILE stands for the test's file
    std::vector<std::uint8_t> bytes;  // the file's contents; none: no file written
    std::string saying;
};

std::ostream& operator<<(std::ostream& out, const Refusal& refusal) {
    return out << refusal.name;
}

std::vector<std::uint8_t> withByte(std::vector<std::uint8_t> bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}

std::vector<std::uint8_t> withoutBytes(std::vector<std::uint8_t> bytes, std::size_t at, std::size_t count) {
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                bytes.begin() + static_cast<std::ptrdiff_t>(at + count));
    return bytes;
}

const std::vector<std::uint8_t> good = smallReplay(catchStart);
// The first FRMS chunk's start: after the file's start and the HEAD chunk.
const std::size_t firstFrames = 12 + 12 + u32At(good, 16);

class CatchRefusalTest : public CatchReplayTest, public ::testing::WithParamInterface<Refusal> {};

INSTANTIATE_TEST_SUITE_P(
    Files, CatchRefusalTest,
    ::testing::Values(
        Refusal{"NotAReplay", "--replay FILE", {'h', 'e', 'l', 'l', 'o', '\n'}, "it is not a replay"},
        Refusal{"AnotherProgram", "--replay FILE", smallReplay({"pile", "0.1.0", 640, 480, 1, ""}),
                "it is a replay of pile, not of catch"},
        Refusal{"AnotherWindowSize", "--replay FILE", smallReplay({"catch", "0.1.0", 960, 540, 1, ""}),
                "its window is 960 by 540, this program's 640 by 480"},
        Refusal{"NewerFormat", "--replay FILE", withByte(good, 8, 2),
                "in replay format 2, newer than this program's 1"},
        Refusal{"BadChecksum", "--replay FILE", withByte(good, firstFrames + 20, 0xFF),
                "chunk at byte " + std::to_string(firstFrames) + " has a bad checksum"},
        Refusal{"ChunkCutInTheMiddle", "--replay FILE", withoutBytes(good, firstFrames + 40, 30),
                "chunk at byte " + std::to_string(firstFrames) + " is cut short"},
        Refusal{"NoFile", "--replay FILE", {}, "cannot open the replay"},
        Refusal{"NoFileName", "--replay", {}, "--replay needs a file name"},
        Refusal{"UnknownOption", "--fast", {}, "unknown argument '--fast'"},
        Refusal{"PacedWithoutReplay", "--paced", {}, "--paced goes with --replay FILE"},
        Refusal{"RecordAndReplay", "--record a.tvr --replay FILE", good, "do not go together"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_P(CatchRefusalTest, IsRefusedBeforeAnyWindowExists) {
    std::remove(file.c_str());
    if (!GetParam().bytes.empty()) writeBytes(file, GetParam().bytes);
    std::string arguments = GetParam().arguments;
    const std::size_t at = arguments.find("FILE");
    if (at != std::string::npos) arguments.replace(at, 4, file);

    const Outcome refused = run(arguments);

    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err.rfind("catch: ", 0), 0u) << refused.err;
    EXPECT_NE(refused.err.find(GetParam().saying), std::string::npos) << refused.err;
    EXPECT_EQ(simulation::callCount("CreateWindowExA"), 0);
    EXPECT_EQ(simulation::named("MessageBoxA").size(), 1u);
}

TEST_F(CatchReplayTest, AFileCutInItsLastChunkPlaysWhatCameBeforeAndSaysSo) {
    // Cut inside the second FRMS chunk, with no END after it: frames 1 and 2 play.
    const std::vector<std::uint8_t> cut = smallReplay(catchStart, false);
    writeBytes(file, std::vector<std::uint8_t>(cut.begin(), cut.end() - 100));

    const Outcome played = run("--replay " + file);

    EXPECT_EQ(played.exitCode, 1);
    EXPECT_NE(played.err.find("ends inside a chunk at byte"), std::string::npos) << played.err;
    EXPECT_NE(played.err.find("playing the 2 frames before it"), std::string::npos) << played.err;
    EXPECT_EQ(played.out.substr(0, 18), "replay: 2 frames, ");
    EXPECT_EQ(simulation::callCount("CreateWindowExA"), 1);
}

}  // namespace
