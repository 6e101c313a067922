/*
 * Validates UTF-8 by walking it one sequence at a time from the start, each step as long as
 * Utf8SequenceLength reports. IsPrintableUtf8 walks the same way and also tests each sequence's
 * first byte for a control character.
 */
#include "system/WellFormedUtf8.h"

#include <cstdint>

namespace {

// The length of the UTF-8 sequence starting at `text[at]`, or 0 when it is
// not a well-formed one (overlong forms, surrogates and values past U+10FFFF
// included).
size_t Utf8SequenceLength(std::string_view text, size_t at) {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(at);
    if (lead < 0x80) return 1;
    size_t length = 0;
    // These bounds apply to the second byte only, and four lead bytes narrow them. For example, ED
    // A0 80 fails because A0 is above 9F.
    uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Leads 80 to C1 are turned away here, as are F5 to FF.
        return 0;
    }
    // A sequence cut off by the end of the text fails.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

}  // namespace

bool IsWellFormedUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8SequenceLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

bool IsPrintableUtf8(std::string_view text, bool tabAllowed) {
    for (size_t at = 0; at < text.size();) {
        uint8_t c = static_cast<uint8_t>(text[at]);
        // Only each sequence's first byte is tested, so this catches single-byte controls and DEL.
        // A tab passes only when tabAllowed is set.
        if (c == 0x7F || (c < 0x20 && !(c == '\t' && tabAllowed))) return false;
        size_t length = Utf8SequenceLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}
