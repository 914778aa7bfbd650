/*
 * Splits a command line into the template's options and the program's own, then starts a recording
 * or a playback around the call to the program's options. Playback starts before that call, since
 * the options then come out of the replay; recording starts after it, so that options which report
 * a failure start no recording. Each refusal made here ends the reading, and the caller learns of
 * it from startUpFailure().
 */
#include "program/run_options.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/command_line.h"
#include "framework/replay.h"
#include "framework/start_up_failure.h"
#include "program/program.h"

#ifndef TV_TEMPLATE_VERSION
#error "the build gives the template's version"
#endif

namespace {

const char* const usage =
    "--record FILE records the run, --replay FILE [--paced] plays a recorded one back (--paced: at the "
    "program's frame rate, for watching)";

void refuse(const std::string& why) {
    reportStartUpFailure((std::string(program.title) + ": " + why).c_str(), runOptionsExitCode);
}

}  // namespace

void readRunOptions(const char* commandLine) {
    std::string recordFile;
    std::string replayFile;
    // The option keeps a reference to the given string, which must outlive the parse.
    const auto fileOption = [](const char* name, std::string& file) {
        return CommandLineOption{name, "a file name", [&file](const std::string& value, std::string& error) {
                                     if (value.empty()) error = "the replay's file name is empty";
                                     file = value;
                                     return !value.empty();
                                 }};
    };
    std::vector<std::string> words = commandLineWords(commandLine);
    // The search skips words[0], the program's own name; with no words the offset is 0, because
    // begin() + 1 would pass the end.
    const auto paced = std::find(words.begin() + (words.empty() ? 0 : 1), words.end(), "--paced");
    // Kept before erase invalidates the iterator.
    const bool pacedPlayback = paced != words.end();
    if (pacedPlayback) words.erase(paced);
    std::vector<std::string> rest;
    // The code below relies on rest[0] being the name, empty if there are no words.
    rest.push_back(words.empty() ? std::string() : words[0]);
    std::string error;
    if (!readCommandLineOptions(words,
                                {fileOption("--record", recordFile), fileOption("--replay", replayFile)},
                                program.options != nullptr ? &rest : nullptr, error)) {
        refuse(error + "; " + usage);
        return;
    }
    if (!recordFile.empty() && !replayFile.empty()) {
        refuse("--record and --replay do not go together; " + std::string(usage));
        return;
    }
    if (pacedPlayback && replayFile.empty()) {
        refuse("--paced goes with --replay FILE; " + std::string(usage));
        return;
    }
    // Size 1 is the name alone: "game --replay a --fast" leaves two words and is refused, naming
    // '--fast'.
    if (!replayFile.empty() && rest.size() > 1) {
        refuse("--replay takes the program's options from the replay, not '" + rest[1] + "'");
        return;
    }
    const std::vector<std::string> own(rest.begin() + 1, rest.end());
    ReplayStart start{program.title,  TV_TEMPLATE_VERSION, program.width,
                      program.height, programSeed(),       commandLineOf(own)};
    if (!replayFile.empty()) {
        if (!startPlaying(replayFile, start, error)) {
            refuse(error);
            return;
        }
        replay().paced = pacedPlayback;
        // The run as it was recorded: the program's options as they were given then.
        start.options = replay().played.start.options;
    }
    // By now start.options holds either this line's options or the replay's.
    if (program.options != nullptr) program.options((commandLineOf({rest[0]}) + " " + start.options).c_str());
    if (startUpFailure().reported) return;
    if (!recordFile.empty() && !startRecording(recordFile, start, error)) refuse(error);
}
