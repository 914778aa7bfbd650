// The one reader of command-line options that the template and its programs share: the words
// as the platform's command line splits them, and options of the form `NAME VALUE` or
// `NAME=VALUE`, each read by the option's own function.
#ifndef FRAMEWORK_COMMAND_LINE_H
#define FRAMEWORK_COMMAND_LINE_H

#include <functional>
#include <string>
#include <vector>

// The words of a whole command line (the program's own name first): split at spaces and tabs
// outside double quotes; the quotes themselves are dropped. Null reads as empty.
std::vector<std::string> commandLineWords(const char* commandLine);

// `words` as one command line again, each word quoted, so that commandLineWords gives them back.
std::string commandLineOf(const std::vector<std::string>& words);

struct CommandLineOption {
    std::string name;       // text: the option as written, "--bodies"
    std::string valueName;  // text: what its value is, for the error ("a number")
    // Reads the value; false, with `error` saying why, refuses it.
    std::function<bool(const std::string& value, std::string& error)> read;
};

// Reads words[1...] in order: each option of `options` with its value, as `NAME VALUE` or
// `NAME=VALUE`. A word that names no option goes to `others` when it is given (a later
// reader's), else it is refused. False at the first refusal, with `error` saying what is wrong.
bool readCommandLineOptions(const std::vector<std::string>& words,
                            const std::vector<CommandLineOption>& options, std::vector<std::string>* others,
                            std::string& error);

#endif
