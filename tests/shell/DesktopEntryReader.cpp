/*
 * Parses desktop entry text the way a launcher does, so tests can check the entries the program
 * writes. DesktopEntryKeys gathers the keys of the [Desktop Entry] group with string escapes
 * undone. ExecArguments then splits such an already unescaped Exec value under the quoting rules,
 * and finally turns each %% into %.
 */
#include "shell/DesktopEntryReader.h"

#include <sstream>
#include <string_view>

namespace {

std::string Unescaped(std::string_view value) {
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        switch (value[++i]) {
            case 's':
                text += ' ';
                break;
            case 'n':
                text += '\n';
                break;
            case 't':
                text += '\t';
                break;
            case 'r':
                text += '\r';
                break;
            case '\\':
                text += '\\';
                break;
            default:
                // An unknown escape keeps both characters; for example, a backslash followed by q
                // stays two characters.
                text += '\\', text += value[i];
        }
    }
    return text;
}

std::string WithPercentsUndone(const std::string& argument) {
    std::string text;
    for (size_t i = 0; i < argument.size(); ++i) {
        text += argument[i];
        // Skips the second percent of a pair, so 100%%f becomes 100%f while a lone %f stays a
        // field code.
        if (argument[i] == '%' && i + 1 < argument.size() && argument[i + 1] == '%') ++i;
    }
    return text;
}

}  // namespace

std::map<std::string, std::string> DesktopEntryKeys(const std::string& text) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(text);
    std::string line;
    bool inEntry = false;
    while (std::getline(lines, line)) {
        if (line.starts_with('[')) {
            // Each group header switches the state, so only keys under the exact [Desktop Entry]
            // header count, and a later group ends them.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        size_t equals = line.find('=');
        if (!inEntry || equals == std::string::npos || line.starts_with('#')) continue;
        // A repeated key keeps its last value.
        keys[line.substr(0, equals)] = Unescaped(std::string_view(line).substr(equals + 1));
    }
    return keys;
}

std::optional<std::vector<std::string>> ExecArguments(const std::string& exec) {
    // Outside quotes, any of these characters or a control byte below 0x20 makes the whole value
    // invalid.
    constexpr std::string_view kReserved = "\"'\\><~|&;$*?#()`";
    std::vector<std::string> arguments;
    size_t i = 0;
    while (i < exec.size()) {
        if (exec[i] == ' ') {
            ++i;
            continue;
        }
        std::string argument;
        if (exec[i] == '"') {
            for (++i;; ++i) {
                if (i >= exec.size()) return std::nullopt;
                if (exec[i] == '"') break;
                if (exec[i] == '\\') {
                    if (i + 1 >= exec.size()) return std::nullopt;
                    char next = exec[i + 1];
                    // Inside quotes, a backslash may only precede a double quote, backtick, dollar
                    // or backslash; anything else rejects the value.
                    if (next != '"' && next != '`' && next != '$' && next != '\\')
                        return std::nullopt;
                    ++i;
                }
                argument += exec[i];
            }
            ++i;
            // A closing quote must end the argument, so text stuck to it, as in "a"b, is rejected.
            if (i < exec.size() && exec[i] != ' ') return std::nullopt;
        } else {
            for (; i < exec.size() && exec[i] != ' '; ++i) {
                if (kReserved.find(exec[i]) != std::string_view::npos ||
                    static_cast<unsigned char>(exec[i]) < 0x20)
                    return std::nullopt;
                argument += exec[i];
            }
        }
        arguments.push_back(WithPercentsUndone(argument));
    }
    return arguments;
}
