/*
 * Turns a whitespace-separated text list into HardCase records, recording an unreadable file or
 * malformed line as a non-fatal test failure, so the caller may get an empty or partial list.
 */
#include "trig_hard_cases.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

bool parseDouble(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // For empty text strtod leaves end on the terminator, so that test alone would accept it;
    // "1.5x" stops at the x and is refused.
    return !text.empty() && *end == '\0';
}

}  // namespace

std::vector<HardCase> loadHardCases(const std::string& function) {
    const std::string path = std::string(TRIG_HARD_CASES_DIR) + "/" + function + ".txt";
    std::ifstream file(path);
    std::vector<HardCase> cases;
    if (!file) {
        ADD_FAILURE() << "cannot read " << path;
        return cases;
    }
    const bool twoArguments = function == "atan2";
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        // Lists without a y column keep this "0", which parses to c.y = 0.
        std::string y = "0", x, expected, distance, family;
        if (twoArguments) {
            fields >> y;
        }
        // A missing column leaves its string empty, which the check below rejects.
        fields >> x >> expected >> distance >> family;
        HardCase c;
        if (!parseDouble(y, c.y) || !parseDouble(x, c.x) || !parseDouble(expected, c.expected) ||
            !parseDouble(distance, c.log2Distance) || family.empty()) {
            ADD_FAILURE() << path << ":" << number << ": malformed: " << line;
            continue;
        }
        c.family = family;
        cases.push_back(c);
    }
    return cases;
}
