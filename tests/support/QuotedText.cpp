/*
 * Wraps text in double quotes. Quote, backslash, newline and tab become two-character escapes,
 * printable ASCII stays as it is, and every other byte becomes a \xHH escape.
 */
#include "support/QuotedText.h"

std::string QuotedText(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted = "\"";
    for (char c : text) {
        // Read as unsigned so that bytes from 0x80 up compare as 128–255. For example, 0xC3 gives
        // kHex[12] 'C' and kHex[3] '3', so it is written as \xC3.
        const unsigned char byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                if (byte >= 0x20 && byte < 0x7F) {
                    quoted += c;
                } else {
                    quoted += "\\x";
                    quoted += kHex[byte >> 4];
                    quoted += kHex[byte & 0x0F];
                }
        }
    }
    return quoted + "\"";
}
