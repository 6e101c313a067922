#pragma once

#include <string_view>

// True when `text` is well-formed UTF-8: no overlong forms, no surrogates, no
// values past U+10FFFF, no sequence cut off. Any bytes below 0x80 pass,
// NUL and the control characters included; the callers below say which of
// those they take.
bool IsWellFormedUtf8(std::string_view text);

// True when `text` is well-formed UTF-8 without control characters (a tab
// allowed when `tabAllowed`): what can stand between quotes on one line of
// the settings file.
bool IsPrintableUtf8(std::string_view text, bool tabAllowed);
