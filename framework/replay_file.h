// The replay file: a recorded run as bytes, written chunk by chunk as the run goes and read
// back whole. docs/replays.md writes the format out; in short, little-endian throughout:
// "TVREPLAY", the format version (u32), then chunks of a four-letter type, a payload length
// (u32), the payload and the CRC-32 of the three before it. HEAD (the run's start), FRMS (a
// run of frames), HASH (the physics state after a frame), END (the frame count and last hash).
#ifndef FRAMEWORK_REPLAY_FILE_H
#define FRAMEWORK_REPLAY_FILE_H

#include <cstdint>
#include <string>
#include <vector>

constexpr std::uint32_t replayFormatVersion = 1;
constexpr std::uint32_t framesBetweenHashes = 60;  // a HASH chunk after every 60th frame

// What a program's behaviour depends on besides its frames' input.
struct ReplayStart {
    std::string program;          // text: the program's title
    std::string templateVersion;  // text: the template's version that recorded it, "1.2.3"
    std::int32_t width = 0;       // pixels: the window's client size the program asked for
    std::int32_t height = 0;
    std::uint32_t seed = 0;  // the seed the template handed the program
    std::string options;     // text: the program's own options, a command line without its name
};

// One frame's input as its callback sees it: the input record after the window procedure
// and the cursor sample, and the window's client size. Keys are bit sets (bit k % 8 of byte
// k / 8 for virtual-key code k); buttons bit sets of left (bit 0), middle (1) and right (2).
struct ReplayFrame {
    std::uint8_t keyHeld[32] = {};
    std::uint8_t keyPressed[32] = {};
    std::uint8_t keyReleased[32] = {};
    std::uint8_t lastKey = 0;
    std::uint8_t buttonHeld = 0;
    std::uint8_t buttonPressed = 0;
    std::uint8_t buttonReleased = 0;
    std::uint8_t wheelUp = 0;
    std::uint8_t wheelDown = 0;
    std::int32_t wheelDelta = 0;
    std::int32_t wheelSteps = 0;
    std::int32_t cursorX = 0;  // pixels from the client area's top left corner
    std::int32_t cursorY = 0;
    std::int32_t clientWidth = 0;  // pixels
    std::int32_t clientHeight = 0;
};

struct ReplayHash {
    std::uint32_t frame = 0;  // frames run (from 1) when the state was hashed
    std::uint64_t hash = 0;   // orvPhysicsStateHash() after that frame
};

// A whole replay as read back.
struct ReplayContents {
    ReplayStart start;
    std::vector<ReplayFrame> frames;  // in order: frames[i] is frame i + 1
    std::vector<ReplayHash> hashes;   // in frame order, the end's last when it has one
    bool complete = false;            // 0 or 1: the END chunk was read
    std::string note;                 // text: how an incomplete file ends, for the user
};

// The first bytes of every replay file.
std::vector<std::uint8_t> replayFileStart();
// One chunk each, checksum included.
std::vector<std::uint8_t> replayStartChunk(const ReplayStart& start);
std::vector<std::uint8_t> replayFramesChunk(std::uint32_t firstFrame, const std::vector<ReplayFrame>& frames);
std::vector<std::uint8_t> replayHashChunk(const ReplayHash& hash);
std::vector<std::uint8_t> replayEndChunk(const ReplayHash& end);

// Reads a whole file's bytes. False, with `error` saying what is wrong, for anything but a
// replay whose chunks are whole and checked, in order, or one whose last chunk is cut short
// (then true: what came before it, and `note` says so).
bool readReplay(const std::vector<std::uint8_t>& bytes, ReplayContents& contents, std::string& error);

// The CRC-32 (polynomial 0xEDB88320 reflected, initial and final 0xFFFFFFFF) of `size` bytes.
std::uint32_t crc32Of(const std::uint8_t* bytes, std::size_t size);

#endif
