#include "framework/replay.h"

#include <cinttypes>

#include <OrvDynamics.h>

#include "framework/app_window.h"
#include "framework/frame_loop.h"
#include "framework/input_state.h"
#include "framework/pointer.h"
#include "framework/start_up_failure.h"

namespace {

void setBits(std::uint8_t* bits, int count, const std::uint8_t* flags) {
    for (int i = 0; i < count; ++i) {
        if (flags[i] != 0) bits[i / 8] = static_cast<std::uint8_t>(bits[i / 8] | (1u << (i % 8)));
    }
}

void getBits(const std::uint8_t* bits, int count, std::uint8_t* flags) {
    for (int i = 0; i < count; ++i)
        flags[i] = static_cast<std::uint8_t>((bits[i / 8] >> (i % 8)) & 1u);
}

ReplayFrame frameNow() {
    const InputState& input = inputState();
    ReplayFrame frame;
    setBits(frame.keyHeld, 256, input.keyHeld);
    setBits(frame.keyPressed, 256, input.keyPressed);
    setBits(frame.keyReleased, 256, input.keyReleased);
    frame.lastKey = input.lastKey;
    setBits(&frame.buttonHeld, 3, input.buttonHeld);
    setBits(&frame.buttonPressed, 3, input.buttonPressed);
    setBits(&frame.buttonReleased, 3, input.buttonReleased);
    frame.wheelUp = input.wheelUp;
    frame.wheelDown = input.wheelDown;
    frame.wheelDelta = input.wheelDelta;
    frame.wheelSteps = input.wheelSteps;
    const POINT pointer = pointerInWindow();
    frame.cursorX = pointer.x;
    frame.cursorY = pointer.y;
    frame.clientWidth = appWindow.width;
    frame.clientHeight = appWindow.height;
    return frame;
}

void putFrame(const ReplayFrame& frame) {
    InputState& input = inputState();
    getBits(frame.keyHeld, 256, input.keyHeld);
    getBits(frame.keyPressed, 256, input.keyPressed);
    getBits(frame.keyReleased, 256, input.keyReleased);
    input.lastKey = frame.lastKey;
    getBits(&frame.buttonHeld, 3, input.buttonHeld);
    getBits(&frame.buttonPressed, 3, input.buttonPressed);
    getBits(&frame.buttonReleased, 3, input.buttonReleased);
    input.wheelUp = frame.wheelUp;
    input.wheelDown = frame.wheelDown;
    input.wheelDelta = frame.wheelDelta;
    input.wheelSteps = frame.wheelSteps;
    appWindow.width = frame.clientWidth;
    appWindow.height = frame.clientHeight;
    // Back to screen pixels of this window, wherever this build placed it.
    input.cursor.x = static_cast<LONG>(static_cast<std::uint32_t>(appWindow.left) +
                                       static_cast<std::uint32_t>(frame.cursorX));
    input.cursor.y = static_cast<LONG>(static_cast<std::uint32_t>(appWindow.top) +
                                       static_cast<std::uint32_t>(frame.cursorY));
}

void write(const std::vector<std::uint8_t>& bytes) {
    Replay& record = replay();
    std::fwrite(bytes.data(), 1, bytes.size(), record.output);
    // Each chunk on disk at once: a run that dies leaves what it recorded.
    std::fflush(record.output);
}

void writeUnwrittenFrames() {
    Replay& record = replay();
    if (record.unwritten.empty()) return;
    const auto first = static_cast<std::uint32_t>(record.frames - record.unwritten.size() + 1);
    write(replayFramesChunk(first, record.unwritten));
    record.unwritten.clear();
}

std::string hexOf(std::uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

}  // namespace

std::uint32_t programSeed() {
    return replay().seed;
}

bool startRecording(const std::string& file, const ReplayStart& start, std::string& error) {
    Replay& record = replay();
    record.output = std::fopen(file.c_str(), "wb");
    if (record.output == nullptr) {
        error = "cannot create the replay " + file;
        return false;
    }
    record.mode = ReplayMode::recording;
    record.file = file;
    record.seed = start.seed;
    record.frames = 0;
    record.unwritten.clear();
    write(replayFileStart());
    write(replayStartChunk(start));
    return true;
}

bool startPlaying(const std::string& file, const ReplayStart& expected, std::string& error) {
    std::FILE* input = std::fopen(file.c_str(), "rb");
    if (input == nullptr) {
        error = "cannot open the replay " + file;
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[65536];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, input)) > 0;) {
        bytes.insert(bytes.end(), block, block + got);
    }
    std::fclose(input);

    Replay& record = replay();
    std::string why;
    if (!readReplay(bytes, record.played, why)) {
        error = "cannot play " + file + ": " + why;
        return false;
    }
    const ReplayStart& start = record.played.start;
    if (start.program != expected.program) {
        error =
            "cannot play " + file + ": it is a replay of " + start.program + ", not of " + expected.program;
        return false;
    }
    if (start.width != expected.width || start.height != expected.height) {
        error = "cannot play " + file + ": its window is " + std::to_string(start.width) + " by " +
                std::to_string(start.height) + ", this program's " + std::to_string(expected.width) + " by " +
                std::to_string(expected.height);
        return false;
    }
    if (!record.played.note.empty()) {
        std::fprintf(stderr, "%s: replay %s: %s\n", expected.program.c_str(), file.c_str(),
                     record.played.note.c_str());
        std::fflush(stderr);
    }
    record.mode = ReplayMode::playing;
    record.file = file;
    record.seed = start.seed;
    record.frames = 0;
    record.nextHash = 0;
    record.differed = false;
    return true;
}

bool replayFrameInput() {
    Replay& record = replay();
    if (record.mode == ReplayMode::recording) {
        record.frames += 1;
        record.unwritten.push_back(frameNow());
    } else if (record.mode == ReplayMode::playing) {
        if (record.frames == record.played.frames.size()) {
            frameLoop().running = false;
            return false;
        }
        putFrame(record.played.frames[record.frames]);
        record.frames += 1;
    }
    return true;
}

void replayFrameEnd() {
    Replay& record = replay();
    if (record.mode == ReplayMode::recording && record.frames % framesBetweenHashes == 0) {
        writeUnwrittenFrames();
        write(replayHashChunk(ReplayHash{record.frames, orvPhysicsStateHash()}));
    }
    if (record.mode != ReplayMode::playing) return;
    const std::vector<ReplayHash>& hashes = record.played.hashes;
    while (record.nextHash < hashes.size() && hashes[record.nextHash].frame == record.frames) {
        const std::uint64_t recorded = hashes[record.nextHash].hash;
        const std::uint64_t now = orvPhysicsStateHash();
        record.nextHash += 1;
        if (recorded != now) {
            const std::string message = std::string(appWindow.title) + ": replay " + record.file +
                                        " differs at frame " + std::to_string(record.frames) +
                                        ": recorded state " + hexOf(recorded) + ", this run's " + hexOf(now);
            reportStartUpFailure(message.c_str(), replayDiffersExitCode);
            record.differed = true;
            frameLoop().running = false;
            return;
        }
    }
}

void finishReplay() {
    Replay& record = replay();
    if (record.mode == ReplayMode::recording) {
        writeUnwrittenFrames();
        write(replayEndChunk(ReplayHash{record.frames, orvPhysicsStateHash()}));
        std::fclose(record.output);
        record.output = nullptr;
    } else if (record.mode == ReplayMode::playing && !record.differed) {
        if (record.frames < record.played.frames.size()) {
            std::fprintf(stderr, "%s: replay %s stopped after %u of its %u frames\n", appWindow.title,
                         record.file.c_str(), static_cast<unsigned>(record.frames),
                         static_cast<unsigned>(record.played.frames.size()));
            std::fflush(stderr);
        }
        std::printf("replay: %u frames, state %s\n", static_cast<unsigned>(record.frames),
                    hexOf(orvPhysicsStateHash()).c_str());
        std::fflush(stdout);
    }
    record.mode = ReplayMode::off;
}
