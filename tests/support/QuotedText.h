#pragma once

#include <string>
#include <string_view>

// Any text in double quotes on one line, for printing a test's parameter:
// quotes, backslashes, control bytes and bytes beyond ASCII appear as C
// escapes (\", \\, \n, \xFF), so that every byte shows and none breaks the
// line that lists the test.
std::string QuotedText(std::string_view text);
