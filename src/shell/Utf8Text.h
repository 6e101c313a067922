#pragma once

#include <string_view>

// True for well-formed UTF-8 without NUL bytes: what desktop entries and the
// list of file handlers may hold.
bool IsCleanUtf8(std::string_view text);
