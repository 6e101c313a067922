#pragma once

#include <string>
#include <string_view>

// Names compared without regard to ASCII letter case: letters A-Z match a-z,
// every other byte (UTF-8 included) only itself. Setting names are compared
// so, and so are the extensions of a comic's page files.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix);
// The text with A-Z made a-z: a lookup key under which equal names meet.
std::string AsciiLowerCase(std::string_view text);
