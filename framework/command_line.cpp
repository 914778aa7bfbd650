#include "framework/command_line.h"

std::vector<std::string> commandLineWords(const char* commandLine) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char* c = commandLine != nullptr ? commandLine : ""; *c != '\0'; ++c) {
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

std::string commandLineOf(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty()) line += ' ';
        line += '"' + word + '"';
    }
    return line;
}

bool readCommandLineOptions(const std::vector<std::string>& words,
                            const std::vector<CommandLineOption>& options, std::vector<std::string>* others,
                            std::string& error) {
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        const CommandLineOption* option = nullptr;
        std::string value;
        bool hasValue = false;
        for (const CommandLineOption& candidate : options) {
            if (word == candidate.name) {
                option = &candidate;
            } else if (word.rfind(candidate.name + "=", 0) == 0) {
                option = &candidate;
                value = word.substr(candidate.name.size() + 1);
                hasValue = true;
            }
        }
        if (option == nullptr) {
            if (others == nullptr) {
                error = "unknown argument '" + word + "'";
                return false;
            }
            others->push_back(word);
            continue;
        }
        if (!hasValue) {
            if (i + 1 == words.size()) {
                error = option->name + " needs " + option->valueName;
                return false;
            }
            value = words[++i];
        }
        if (!option->read(value, error)) return false;
    }
    return true;
}
