/*
 * Accepts text only when it holds no NUL byte and is well-formed UTF-8.
 */
#include "Utf8Text.h"

#include "system/WellFormedUtf8.h"

bool IsCleanUtf8(std::string_view text) {
    return text.find('\0') == std::string_view::npos && IsWellFormedUtf8(text);
}
