// The pile's command line: what it accepts, and what it refuses with a message.
#include "pile_options.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

struct Accepted {
    const char* commandLine;
    std::int32_t bodies;
};

// Test listings print a case by its command line, never its padding bytes.
void PrintTo(const Accepted& c, std::ostream* out) {
    *out << c.commandLine;
}

class AcceptedOptions : public ::testing::TestWithParam<Accepted> {};

INSTANTIATE_TEST_SUITE_P(CommandLines, AcceptedOptions,
                         ::testing::Values(Accepted{"pile.exe", 2000}, Accepted{"pile.exe ", 2000},
                                           Accepted{"\"C:\\games\\my pile\\pile.exe\"", 2000},
                                           Accepted{"\"C:\\games\\my pile\\pile.exe\" --bodies 50", 50},
                                           Accepted{"pile.exe --bodies 0", 0},
                                           Accepted{"pile.exe --bodies=10000", 10000},
                                           Accepted{"pile.exe\t--bodies\t7", 7},
                                           Accepted{"pile.exe --bodies 5 --bodies 9", 9},
                                           Accepted{"pile.exe --bodies 000000012", 12}));

TEST_P(AcceptedOptions, GiveTheNumberOfBodies) {
    PileOptions options;
    options.bodies = -1;
    std::string error;
    EXPECT_TRUE(readPileOptions(GetParam().commandLine, options, error)) << error;
    EXPECT_EQ(options.bodies, GetParam().bodies);
    EXPECT_EQ(error, "");
}

struct Refused {
    const char* commandLine;
    const char* saying;  // part of the message
};

void PrintTo(const Refused& c, std::ostream* out) {
    *out << c.commandLine;
}

class RefusedOptions : public ::testing::TestWithParam<Refused> {};

INSTANTIATE_TEST_SUITE_P(CommandLines, RefusedOptions,
                         ::testing::Values(Refused{"pile.exe --bodies", "--bodies needs a number"},
                                           Refused{"pile.exe --bodies 10001", "from 0 to 10000, not '10001'"},
                                           Refused{"pile.exe --bodies 100000", "not '100000'"},
                                           Refused{"pile.exe --bodies -5", "not '-5'"},
                                           Refused{"pile.exe --bodies 12x", "not '12x'"},
                                           Refused{"pile.exe --bodies=", "not ''"},
                                           Refused{"pile.exe --bodies 2.5", "not '2.5'"},
                                           Refused{"pile.exe --bodies 9999999999", "not '9999999999'"},
                                           Refused{"pile.exe --count 5", "unknown argument '--count'"},
                                           Refused{"pile.exe 5", "unknown argument '5'"}));

TEST_P(RefusedOptions, SayWhyAndHowItIsUsedAndChangeNothing) {
    PileOptions options;
    options.bodies = 33;
    std::string error;
    EXPECT_FALSE(readPileOptions(GetParam().commandLine, options, error));
    EXPECT_NE(error.find(GetParam().saying), std::string::npos) << error;
    EXPECT_NE(error.find("usage: pile.exe [--bodies N]"), std::string::npos) << error;
    EXPECT_EQ(options.bodies, 33);
}

}  // namespace
