// The pile's command line: `pile.exe [--bodies N]`.
#ifndef PROGRAMS_PILE_PILE_OPTIONS_H
#define PROGRAMS_PILE_PILE_OPTIONS_H

#include <cstdint>
#include <string>

constexpr std::int32_t defaultBodies = 2000;  // falling bodies without --bodies
// The most that --bodies takes: a frame of a pile that large still takes well under a second
// (about 60 ms a step, 200 ms at worst, measured; the README gives the figures), so Escape
// ends it at once.
constexpr std::int32_t mostBodies = 10000;

struct PileOptions {
    std::int32_t bodies = defaultBodies;  // falling bodies at the start
};

// Reads the options from a whole command line as the platform gives it: the program's own
// name first (quoted or not), then `--bodies N` or `--bodies=N` with N a whole number from 0
// to mostBodies. False, with `error` saying what is wrong and how it is used, for anything else.
bool readPileOptions(const char* commandLine, PileOptions& options, std::string& error);

#endif
