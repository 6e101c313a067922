#pragma once

#include <string>
#include <string_view>

// The two layers of escaping a desktop entry's values go through.

// A string value: backslash, newline, tab and carriage return written as
// "\\", "\n", "\t" and "\r", so the value stays on its line.
std::string EscapedStringValue(std::string_view text);

// One argument of an Exec line, before the string escaping above: left bare
// when it holds nothing the launcher would take as syntax, otherwise wrapped
// in double quotes with '"', '`', '$' and '\' escaped by a backslash; a '%' is
// doubled either way, since a single one starts a field code.
std::string QuotedExecArgument(std::string_view argument);
