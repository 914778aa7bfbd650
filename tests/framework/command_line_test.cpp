// The options reader that start-up and programs share: the words of a command line, the line
// made again from them, and options read by name, with their values, refused or left to a
// later reader.
#include "framework/command_line.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Split {
    const char* line;
    std::vector<std::string> words;
};

std::ostream& operator<<(std::ostream& out, const Split& split) {
    return out << split.line;
}

class CommandLineWordsTest : public ::testing::TestWithParam<Split> {};

INSTANTIATE_TEST_SUITE_P(Lines, CommandLineWordsTest,
                         ::testing::Values(Split{"", {}}, Split{"a.exe", {"a.exe"}},
                                           Split{"  a.exe \t --x  1 ", {"a.exe", "--x", "1"}},
                                           Split{"\"C:\\my games\\a.exe\" \"two words\"",
                                                 {"C:\\my games\\a.exe", "two words"}},
                                           Split{"a.exe \"\" b", {"a.exe", "", "b"}},
                                           Split{"a.exe x\"y z\"w", {"a.exe", "xy zw"}}));

TEST_P(CommandLineWordsTest, SplitsAtSpacesOutsideQuotesAndComesBackWhole) {
    EXPECT_EQ(commandLineWords(GetParam().line), GetParam().words);
    EXPECT_EQ(commandLineWords(commandLineOf(GetParam().words).c_str()), GetParam().words);
}

TEST(CommandLineWordsTest, NullReadsAsEmpty) {
    EXPECT_TRUE(commandLineWords(nullptr).empty());
}

// A reader of --count N (digits only) into `count`.
CommandLineOption countOption(std::string& count) {
    return CommandLineOption{
        "--count", "a number", [&count](const std::string& value, std::string& error) {
            if (value.empty() || value.find_first_not_of("0123456789") != std::string::npos) {
                error = "--count takes digits, not '" + value + "'";
                return false;
            }
            count = value;
            return true;
        }};
}

TEST(CommandLineOptionsTest, ReadsEachOptionWithItsValueEitherWayAndTheLastWins) {
    std::string count;
    std::string error;
    EXPECT_TRUE(
        readCommandLineOptions({"a.exe", "--count", "5", "--count=12"}, {countOption(count)}, nullptr, error))
        << error;
    EXPECT_EQ(count, "12");
}

TEST(CommandLineOptionsTest, LeavesOtherWordsToALaterReaderInTheirOrder) {
    std::string count;
    std::string error;
    std::vector<std::string> others = {"a.exe"};
    EXPECT_TRUE(readCommandLineOptions({"a.exe", "--bodies", "--count", "3", "7"}, {countOption(count)},
                                       &others, error));
    EXPECT_EQ(count, "3");
    EXPECT_EQ(others, (std::vector<std::string>{"a.exe", "--bodies", "7"}));
}

struct Refused {
    std::vector<std::string> words;
    std::string error;
};

std::ostream& operator<<(std::ostream& out, const Refused& refused) {
    return out << refused.error;
}

class CommandLineRefusalTest : public ::testing::TestWithParam<Refused> {};

INSTANTIATE_TEST_SUITE_P(Words, CommandLineRefusalTest,
                         ::testing::Values(Refused{{"a.exe", "--count"}, "--count needs a number"},
                                           Refused{{"a.exe", "--count", "x"},
                                                   "--count takes digits, not 'x'"},
                                           Refused{{"a.exe", "--count="}, "--count takes digits, not ''"},
                                           Refused{{"a.exe", "--counts"}, "unknown argument '--counts'"},
                                           Refused{{"a.exe", "5"}, "unknown argument '5'"}));

TEST_P(CommandLineRefusalTest, IsRefusedWithWhatIsWrong) {
    std::string count;
    std::string error;
    EXPECT_FALSE(readCommandLineOptions(GetParam().words, {countOption(count)}, nullptr, error));
    EXPECT_EQ(error, GetParam().error);
}

}  // namespace
