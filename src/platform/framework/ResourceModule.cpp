/*
 * Looks up strings by id, and splits a command string into a prompt and a tooltip at its first
 * newline.
 */
#include "framework/ResourceModule.h"

std::string ResourceModule::LoadString(unsigned id) const {
    auto found = strings.find(id);
    return found != strings.end() ? found->second : std::string();
}

std::string PromptOf(const std::string& commandString) {
    // For example, "Open a file\nOpen" gives "Open a file". Without a newline, the whole string is
    // the prompt.
    return commandString.substr(0, commandString.find('\n'));
}

std::string TooltipOf(const std::string& commandString) {
    size_t newline = commandString.find('\n');
    // A string with no newline has no tooltip.
    return newline == std::string::npos ? std::string() : commandString.substr(newline + 1);
}
