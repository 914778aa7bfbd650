// The tool's files: "-" for standard input or output, whole-file reads of standard input,
// and writes that never leave a partial file where a good one was.
#ifndef TOOLS_TVT_TOOL_FILES_H
#define TOOLS_TVT_TOOL_FILES_H

#include <cstdint>
#include <string>
#include <vector>

// How a message names an operand: "standard input" / "standard output" for "-".
std::string inputName(const char* path);
std::string outputName(const char* path);

bool isStandardStream(const char* path);

// Makes standard input and output carry bytes unchanged (on Windows they translate line ends
// unless told otherwise); nothing to do elsewhere. Called once, first thing.
void useBinaryStandardStreams();

// Reads standard input to its end; false (with the system's reason) when reading fails.
bool readStandardInput(std::vector<std::uint8_t>& bytes, std::string& reason);

// Whether two paths name one existing file (through links too).
bool sameFile(const char* first, const char* second);

// Writes the whole of bytes to path, or to standard output for "-". A regular file (or a
// new one) is written to a temporary file in the same folder and renamed over the target,
// so that the target is always either the old file or the whole new one; a device or pipe
// is written in place. On failure `reason` is the message's reason, such as "cannot write
// the file (No space left on device)", and no temporary file is left.
bool writeWholeFile(const char* path, const std::vector<std::uint8_t>& bytes, std::string& reason);

#endif
