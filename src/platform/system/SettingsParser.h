#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/SettingsDocument.h"

// Reads the text of a settings file: a registry export of keys under
// HKEY_CURRENT_USER. It takes what a person may write by hand (either header,
// CRLF lines, blank and ; comment lines, byte lists wrapped with \, @ for the
// default value) and turns down anything it cannot read with certainty, such
// as deletions, so that a file it does not understand is never rewritten.
class SettingsParser {
  public:
    // The document in a file's text; nothing when the text is not a settings
    // file this program understands.
    static std::optional<SettingsDocument> Parse(std::string_view text);

  private:
    explicit SettingsParser(std::string_view text);
    // False when the text is not a settings file; `document` is then partly filled.
    bool ReadInto(SettingsDocument& document);
    // The next line without its end and the blanks around it; false at the end.
    bool NextLine(std::string_view& line);
    bool ReadHeader();
    bool ReadSection(std::string_view line, std::string& path) const;
    bool ReadValue(std::string_view line, SettingsDocument& document, const std::string& path);
    // Reads the data after "hex:" or "hex(N):", with the lines it continues on.
    std::optional<std::vector<uint8_t>> ReadByteList(std::string_view firstLine);

    std::string_view rest_;
};
