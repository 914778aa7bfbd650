#include "pile_options.h"

#include "framework/command_line.h"

namespace {

const std::string usage = "usage: pile.exe [--bodies N], N from 0 to " + std::to_string(mostBodies) +
                          " (default " + std::to_string(defaultBodies) + ")";

// A whole number from 0 to mostBodies, digits only.
bool readCount(const std::string& text, std::int32_t& count) {
    if (text.empty() || text.size() > 9) return false;  // nine digits cannot overflow
    std::int32_t value = 0;
    for (char digit : text) {
        if (digit < '0' || digit > '9') return false;
        value = value * 10 + (digit - '0');
    }
    if (value > mostBodies) return false;
    count = value;
    return true;
}

}  // namespace

bool readPileOptions(const char* commandLine, PileOptions& options, std::string& error) {
    PileOptions read;
    const CommandLineOption bodies{"--bodies", "a number",
                                   [&read](const std::string& value, std::string& why) {
                                       if (readCount(value, read.bodies)) return true;
                                       why = "--bodies takes a whole number from 0 to " +
                                             std::to_string(mostBodies) + ", not '" + value + "'";
                                       return false;
                                   }};
    if (!readCommandLineOptions(commandLineWords(commandLine), {bodies}, nullptr, error)) {
        error += "; " + usage;
        return false;
    }
    options = read;
    return true;
}
