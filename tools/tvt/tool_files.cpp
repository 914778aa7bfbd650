// What the tool's file handling shares on every system: the names of the operands. The file
// operations themselves are in tool_files_posix.cpp and tool_files_windows.cpp.
#include "tool_files.h"

#include <cstring>

bool isStandardStream(const char* path) {
    return std::strcmp(path, "-") == 0;
}

std::string inputName(const char* path) {
    return isStandardStream(path) ? "standard input" : path;
}

std::string outputName(const char* path) {
    return isStandardStream(path) ? "standard output" : path;
}
