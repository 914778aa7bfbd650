// The hard-to-round arguments kept as data beside the trig (physics/trig/tools/hard_cases/, written
// by trig_hard_case_search --write), for the tests that check the library on every one.
#ifndef TESTS_PHYSICS_TRIG_HARD_CASES_H
#define TESTS_PHYSICS_TRIG_HARD_CASES_H

#include <string>
#include <vector>

struct HardCase {
    double y;  // atan2 only
    double x;
    double expected;      // correctly rounded, by MPFR when the list was written
    double log2Distance;  // log2 of the distance from the exact value to a midpoint, in ulps
    std::string family;   // how the search found it
};

// The list of "sin", "cos" or "atan2"; fails the calling test if the file is missing or
// malformed.
std::vector<HardCase> loadHardCases(const std::string& function);

#endif
