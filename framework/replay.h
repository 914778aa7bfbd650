// Recording and playing back a run: the frame loop hands every frame's input to the record
// (recording) or takes it from there (playing), and the physics state hash is written, or
// compared, every framesBetweenHashes frames and at the end. Start-up begins either from the
// command line (--record FILE, --replay FILE) before any window exists, and finishes it after
// the main task. A program's world must depend only on this input and on the seed handed to
// it, never on the clock, for its run to play back the same on every build.
#ifndef FRAMEWORK_REPLAY_H
#define FRAMEWORK_REPLAY_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/replay_file.h"

enum class ReplayMode { off, recording, playing };

// The exit code of a playback whose state differs from the recorded one.
constexpr int replayDiffersExitCode = 3;

struct Replay {
    ReplayMode mode = ReplayMode::off;
    std::uint32_t seed = 1;              // the seed handed to the program; a replay's own when playing
    std::string file;                    // the file's name as given
    std::FILE* output = nullptr;         // recording: the file, open for writing
    std::vector<ReplayFrame> unwritten;  // recording: frames since the last chunk written
    std::uint32_t frames = 0;            // frames run so far in this mode
    ReplayContents played;               // playing: what the file holds
    std::size_t nextHash = 0;            // playing: the index of the next recorded hash to compare
    bool differed = false;               // 0 or 1: playing stopped at a hash that differed
    bool paced = false;                  // 0 or 1: playing keeps the program's frame-rate limit
};

// The process's one record, built (off, seed 1) by the first call.
Replay& replay();

// The seed a program starts its random numbers from: recorded with the run, so that a replay
// hands the program the same one.
std::uint32_t programSeed();

// Creates `file` and writes the start of the run to it. False, with `error`, when it cannot.
bool startRecording(const std::string& file, const ReplayStart& start, std::string& error);

// Reads `file` whole and checks it against the run that `expected` describes (the program and
// its window size). False, with `error`, for a file that cannot be played; a file cut short
// is played as far as it goes, and a line on standard error says so.
bool startPlaying(const std::string& file, const ReplayStart& expected, std::string& error);

// The frame loop, once the cursor is sampled and before the frame's callback: records the
// frame's input, or puts the recorded one in its place. False when a playback has no frame
// left: the loop is stopped and the frame not run.
bool replayFrameInput();

// The frame loop, after the frame's callback: the state hash written or compared when one is
// due. A hash that differs is reported (reportStartUpFailure, replayDiffersExitCode) with the
// frame and both hashes, and the loop stopped.
void replayFrameEnd();

// After the main task: a recording writes its last frames and its END chunk and closes the
// file; a playback that did not differ prints `replay: N frames, state XXXXXXXXXXXXXXXX`
// (its last hash) on standard output.
void finishReplay();

#endif
