#include "pile_options.h"

#include <vector>

namespace {

const std::string usage = "usage: pile.exe [--bodies N], N from 0 to " + std::to_string(mostBodies) +
                          " (default " + std::to_string(defaultBodies) + ")";

// The command line's words: split at spaces and tabs; a double-quoted part keeps its spaces.
std::vector<std::string> wordsOf(const char* commandLine) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char* c = commandLine; *c != '\0'; ++c) {
        if (*c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((*c == ' ' || *c == '\t') && !quoted) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += *c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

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
    const std::vector<std::string> words = wordsOf(commandLine != nullptr ? commandLine : "");
    PileOptions read;
    for (std::size_t i = 1; i < words.size(); ++i) {
        std::string count;
        if (words[i] == "--bodies") {
            if (i + 1 == words.size()) {
                error = "--bodies needs a number; " + usage;
                return false;
            }
            count = words[++i];
        } else if (words[i].rfind("--bodies=", 0) == 0) {
            count = words[i].substr(9);
        } else {
            error = "unknown argument '" + words[i] + "'; " + usage;
            return false;
        }
        if (!readCount(count, read.bodies)) {
            error = "--bodies takes a whole number from 0 to " + std::to_string(mostBodies) + ", not '" +
                    count + "'; " + usage;
            return false;
        }
    }
    options = read;
    return true;
}
