#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// A reader of desktop entries written from the Desktop Entry rules alone, to
// check the program's entries the way a launcher takes them apart.

// The keys of the [Desktop Entry] group with their string escapes undone
// ("\s", "\n", "\t", "\r", "\\").
std::map<std::string, std::string> DesktopEntryKeys(const std::string& text);

// The arguments of an unescaped Exec value: split at blanks, double-quoted
// arguments taken whole with their backslash escapes undone, "%%" made "%".
// Field codes stay as they are ("%f"). Nothing when the value breaks the
// rules (a reserved character outside quotes, an unclosed quote).
std::optional<std::vector<std::string>> ExecArguments(const std::string& exec);
