/*
 * Produces the two layers of escaping a desktop entry's values need. QuotedExecArgument quotes one
 * Exec argument when NeedsQuotes finds a reserved or control character in it. EscapedStringValue
 * then turns backslash, newline, tab and carriage return into backslash pairs, and is applied over
 * the quoted argument.
 */
#include "DesktopEntryEscapes.h"

namespace {

// The characters the Exec syntax reserves; control characters are quoted too,
// since launchers differ on which of them separate arguments.
bool NeedsQuotes(char c) {
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    const auto byte = static_cast<unsigned char>(c);
    return kReserved.find(c) != std::string_view::npos || byte < 0x20 || byte == 0x7F;
}

}  // namespace

std::string EscapedStringValue(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\t':
                escaped += "\\t";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string QuotedExecArgument(std::string_view argument) {
    // An empty argument is quoted, so it becomes "" and still stands as one argument instead of
    // vanishing from the line.
    bool quoted = argument.empty();
    for (char c : argument) quoted = quoted || NeedsQuotes(c);
    std::string result;
    if (quoted) result += '"';
    for (char c : argument) {
        if (c == '%') {
            result += "%%";
            continue;
        }
        // Inside quotes these four are escaped: a path a b/x$ becomes "a b/x\$", whose backslash
        // EscapedStringValue later doubles.
        if (quoted && (c == '"' || c == '`' || c == '$' || c == '\\')) result += '\\';
        result += c;
    }
    if (quoted) result += '"';
    return result;
}
