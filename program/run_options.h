// The template's own options, read from the command line of a program that reads it through
// the template (Program::readsCommandLine): `--record FILE` records the run, `--replay FILE`
// plays one back (framework/replay.h) as fast as it can, or with `--paced` at the program's
// frame-rate limit, for watching it. The other words go to the program's options, or are
// refused when the program has none.
#ifndef PROGRAM_RUN_OPTIONS_H
#define PROGRAM_RUN_OPTIONS_H

// The exit code of a refused option or replay file.
constexpr int runOptionsExitCode = 2;

// Before any window exists: reads the template's options and starts the recording or the
// playback, then calls the program's options with the rest. A refusal (a bad option, a file
// that cannot be recorded to or played) is reported with reportStartUpFailure.
void readRunOptions(const char* commandLine);

#endif
