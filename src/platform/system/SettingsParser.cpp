/*
 * Parses a registry export held in rest_, a view that NextLine consumes line by line. ReadInto
 * needs the header first, then takes section and value lines. Each section line sets the current
 * path under which the following value lines are stored, and any line it cannot place fails the
 * whole parse. Values go through SettingsDocument::SetValue, so a name set twice in one key keeps
 * its last data. A byte list ending in a backslash continues on the next lines, which ReadByteList
 * pulls in with NextLine.
 */
#include "system/SettingsParser.h"

#include "system/AsciiText.h"
#include "system/KeyPath.h"
#include "system/RegistryKey.h"

namespace {

// Dropped only at the very start of the text by the constructor; anywhere else it would leave a
// line that cannot be read.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Matched in any ASCII case and then removed; what remains is kept as the key's path.
constexpr std::string_view kRoot = "HKEY_CURRENT_USER\\";

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A number of 1 to `maxDigits` hexadecimal digits and nothing else.
std::optional<uint32_t> HexNumber(std::string_view digits, size_t maxDigits) {
    // At most 8 digits fit in 32 bits, so the shifts never drop a digit. For example "1f" gives
    // 31, while "" or "123456789" with a bound of 8 give nothing.
    if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
    uint32_t number = 0;
    for (char c : digits) {
        int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        number = number << 4 | static_cast<uint32_t>(digit);
    }
    return number;
}

// Reads a quoted text at the start of `text` (which starts with the opening
// quote) and drops it from `text`. Only \\ and \" are escapes; a line ending
// inside the quotes or a control character other than tab makes it unreadable.
std::optional<std::string> Unquote(std::string_view& text) {
    std::string unquoted;
    // Scanning starts at 1 to skip the opening quote. For example, the text "a\"b" = x gives a"b
    // and leaves the view at " = x".
    for (size_t at = 1; at < text.size(); ++at) {
        char c = text[at];
        if (c == '"') {
            text.remove_prefix(at + 1);
            return unquoted;
        }
        if (c == '\\') {
            // A backslash at the end of the line, or before any character other than a backslash
            // or a quote, fails.
            if (++at == text.size() || (text[at] != '\\' && text[at] != '"')) return std::nullopt;
            c = text[at];
        } else if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            return std::nullopt;
        }
        unquoted += c;
    }
    // The line ended before a closing quote.
    return std::nullopt;
}

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace

std::optional<SettingsDocument> SettingsParser::Parse(std::string_view text) {
    SettingsDocument document;
    if (!SettingsParser(text).ReadInto(document)) return std::nullopt;
    return document;
}

SettingsParser::SettingsParser(std::string_view text) : rest_(text) {
    if (rest_.starts_with(kByteOrderMark)) rest_.remove_prefix(kByteOrderMark.size());
}

bool SettingsParser::NextLine(std::string_view& line) {
    if (rest_.empty()) return false;
    size_t end = rest_.find('\n');
    line = rest_.substr(0, end);
    // A last line without '\n' is still returned, and it empties rest_, so the next call gives
    // false.
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    // The CR is cut before trimming, so "x \r" becomes "x".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = Trimmed(line);
    return true;
}

bool SettingsParser::ReadHeader() {
    std::string_view line;
    while (NextLine(line)) {
        if (line.empty()) continue;
        // The first line that is not blank must be one of the headers exactly; a comment before it
        // fails.
        return line == "Windows Registry Editor Version 5.00" || line == "REGEDIT4";
    }
    return false;
}

bool SettingsParser::ReadInto(SettingsDocument& document) {
    if (rest_.size() > SettingsDocument::kMaxFileBytes || !ReadHeader()) return false;
    std::string path;
    std::string_view line;
    while (NextLine(line)) {
        // Comments are recognised only after trimming, so an indented ";" line is a comment too.
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            if (!ReadSection(line, path)) return false;
            // A section met a second time adds nothing new: AddKey keeps the first one, and later
            // values merge into it.
            document.AddKey(path);
        } else if (line.front() == '"' || line.front() == '@') {
            // A value line before any section header fails.
            if (path.empty() || !ReadValue(line, document, path)) return false;
        } else {
            return false;
        }
    }
    return true;
}

bool SettingsParser::ReadSection(std::string_view line, std::string& path) const {
    // For example, "[HKEY_CURRENT_USER\Software\A]" leaves "HKEY_CURRENT_USER\Software\A" inside
    // the brackets.
    if (line.size() < 2 || line.back() != ']') return false;
    std::string_view inside = line.substr(1, line.size() - 2);
    // "[-...]" deletes a key on import: a file that asks for that is not ours.
    if (!StartsWithIgnoringAsciiCase(inside, kRoot)) return false;
    inside.remove_prefix(kRoot.size());
    // Only the validity of the path matters here; the components themselves are thrown away.
    if (!KeyPathComponents(inside)) return false;
    path = inside;
    return true;
}

bool SettingsParser::ReadValue(std::string_view line, SettingsDocument& document,
                               const std::string& path) {
    std::string name;
    if (line.front() == '@') {
        line.remove_prefix(1);
    } else {
        std::optional<std::string> quoted = Unquote(line);
        if (!quoted) return false;
        name = std::move(*quoted);
    }
    line = Trimmed(line);
    // After the name or @, blanks are allowed on both sides of "=".
    if (line.empty() || line.front() != '=') return false;
    line = Trimmed(line.substr(1));

    if (!line.empty() && line.front() == '"') {
        std::optional<std::string> text = Unquote(line);
        // Nothing may follow the closing quote. The text's bytes are stored without a terminator.
        if (!text || !line.empty() || text->size() > SettingsDocument::kMaxValueBytes) return false;
        document.SetValue(path, name, kRegString, Bytes(*text));
        return true;
    }
    if (StartsWithIgnoringAsciiCase(line, "dword:")) {
        // The value is stored low byte first: "dword:2a" gives the bytes 2a 00 00 00.
        std::optional<uint32_t> number = HexNumber(line.substr(6), 8);
        if (!number) return false;
        document.SetValue(
            path, name, kRegDword,
            {static_cast<uint8_t>(*number), static_cast<uint8_t>(*number >> 8),
             static_cast<uint8_t>(*number >> 16), static_cast<uint8_t>(*number >> 24)});
        return true;
    }
    // Anything else after the name, "-" (a deletion) among it, is not a value.
    if (!StartsWithIgnoringAsciiCase(line, "hex")) return false;
    line.remove_prefix(3);
    uint32_t type = kRegBinary;
    // "hex(1f):" gives type 0x1F, while a plain "hex:" means binary. Empty parentheses fail in
    // HexNumber.
    if (!line.empty() && line.front() == '(') {
        size_t close = line.find(')');
        if (close == std::string_view::npos) return false;
        std::optional<uint32_t> number = HexNumber(line.substr(1, close - 1), 8);
        if (!number) return false;
        type = *number;
        line.remove_prefix(close + 1);
    }
    if (line.empty() || line.front() != ':') return false;
    std::optional<std::vector<uint8_t>> bytes = ReadByteList(line.substr(1));
    if (!bytes) return false;
    document.SetValue(path, name, type, std::move(*bytes));
    return true;
}

std::optional<std::vector<uint8_t>> SettingsParser::ReadByteList(std::string_view firstLine) {
    std::string list(firstLine);
    // Each trailing backslash is dropped and the next trimmed line appended, so "01,02,\" followed
    // by "03" reads as "01,02,03". The text ending after a backslash fails.
    while (!list.empty() && list.back() == '\\') {
        list.pop_back();
        std::string_view next;
        if (!NextLine(next)) return std::nullopt;
        list += next;
    }
    std::vector<uint8_t> bytes;
    std::string_view items = Trimmed(list);
    // "hex:" with nothing after it gives an empty value.
    if (items.empty()) return bytes;
    for (size_t start = 0;;) {
        size_t comma = items.find(',', start);
        // Each item needs 1 or 2 hex digits, with blanks allowed around them. An empty item, as in
        // "01,,02" or after a trailing comma, fails.
        std::optional<uint32_t> byte = HexNumber(Trimmed(items.substr(start, comma - start)), 2);
        // The count is tested before each byte is added, so a list holds at most kMaxValueBytes
        // bytes.
        if (!byte || bytes.size() == SettingsDocument::kMaxValueBytes) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(*byte));
        if (comma == std::string_view::npos) return bytes;
        start = comma + 1;
    }
}
