/*
 * Keeps mimeapps.list as a vector of Line records, each holding the line's original text and
 * line-feed flag plus the group and key parsed from it. Parse fills the vector; AddHandler finds
 * keys with FindKey and edits them through AppendHandler or InsertKey; Text joins the stored texts
 * again. A list parsed and written back without an addition comes out byte for byte the same.
 */
#include "MimeAppsList.h"

#include "Utf8Text.h"

namespace {

constexpr std::string_view kAddedGroup = "Added Associations";
constexpr std::string_view kDefaultGroup = "Default Applications";
constexpr std::string_view kRemovedGroup = "Removed Associations";
constexpr std::string_view kBlanks = " \t";

std::string_view TrimmedLeft(std::string_view text) {
    size_t first = text.find_first_not_of(kBlanks);
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view Trimmed(std::string_view text) {
    text = TrimmedLeft(text);
    size_t last = text.find_last_not_of(kBlanks);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// A line as the key file reader sees it: without a carriage return at its end.
std::string_view Content(std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

// The group a "[name]" line opens; nothing when the line is not well formed.
std::optional<std::string> GroupName(std::string_view line) {
    size_t close = line.find(']');
    // The first ']' ends the name, and only blanks may follow it, so "[Default Applications] x" is
    // refused.
    if (close == std::string_view::npos || !Trimmed(line.substr(close + 1)).empty())
        return std::nullopt;
    std::string_view name = line.substr(1, close - 1);
    if (name.empty() || name.find('[') != std::string_view::npos) return std::nullopt;
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
    return std::string(name);
}

}  // namespace

std::optional<MimeAppsList> MimeAppsList::Parse(std::string_view text) {
    if (!IsCleanUtf8(text)) return std::nullopt;
    MimeAppsList list;
    std::string group;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        Line line;
        // When the text ends in a line feed, start then equals its size and no empty last Line is
        // made; Text restores that final feed from the flag.
        line.newline = end != std::string_view::npos;
        if (!line.newline) end = text.size();
        line.text = text.substr(start, end - start);
        start = end + 1;

        std::string_view content = TrimmedLeft(Content(line.text));
        if (content.starts_with('[')) {
            std::optional<std::string> name = GroupName(content);
            if (!name.has_value()) return std::nullopt;
            group = *name;
            line.isGroup = true;
        } else if (!content.empty() && !content.starts_with('#')) {
            size_t equals = content.find('=');
            // A key before any group, or a line that is not a key, group, comment or blank, makes
            // the whole text unreadable, and the caller then leaves the file alone.
            if (equals == std::string_view::npos || group.empty()) return std::nullopt;
            line.key = Trimmed(content.substr(0, equals));
            if (line.key.empty()) return std::nullopt;
        }
        line.group = group;
        list.lines_.push_back(std::move(line));
    }
    return list;
}

std::string MimeAppsList::Text() const {
    std::string text;
    for (const Line& line : lines_) {
        text += line.text;
        if (line.newline) text += '\n';
    }
    return text;
}

void MimeAppsList::AddHandler(std::string_view mimeType, std::string_view handler) {
    auto lists = [&](std::optional<size_t> index) {
        if (!index.has_value()) return false;
        for (const std::string& listed : HandlersOf(*index))
            if (listed == handler) return true;
        return false;
    };
    // A handler listed under Removed Associations for this type is added neither as a handler nor
    // as the default.
    if (lists(FindKey(kRemovedGroup, mimeType))) return;

    std::optional<size_t> added = FindKey(kAddedGroup, mimeType);
    if (!added.has_value())
        InsertKey(kAddedGroup, mimeType, handler);
    else if (!lists(added))
        AppendHandler(*added, handler);

    // A default already named, ours or another program's, is the user's choice.
    std::optional<size_t> chosen = FindKey(kDefaultGroup, mimeType);
    if (!chosen.has_value())
        InsertKey(kDefaultGroup, mimeType, handler);
    else if (HandlersOf(*chosen).empty())
        AppendHandler(*chosen, handler);
}

std::optional<size_t> MimeAppsList::FindKey(std::string_view group, std::string_view key) const {
    std::optional<size_t> found;
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].group == group && lines_[i].key == key) found = i;
    return found;
}

std::vector<std::string> MimeAppsList::HandlersOf(size_t index) const {
    std::string_view content = Content(lines_[index].text);
    // The value is everything after the first '=': "t=x.desktop; y.desktop" gives x.desktop and
    // y.desktop, with blanks trimmed and empty pieces dropped.
    std::string_view value = content.substr(content.find('=') + 1);
    std::vector<std::string> handlers;
    size_t start = 0;
    // Using <= lets a value with no ';' still give its one piece, and also visits an empty last
    // piece, which is dropped.
    while (start <= value.size()) {
        size_t end = value.find(';', start);
        if (end == std::string_view::npos) end = value.size();
        std::string_view handler = Trimmed(value.substr(start, end - start));
        if (!handler.empty()) handlers.emplace_back(handler);
        start = end + 1;
    }
    return handlers;
}

void MimeAppsList::AppendHandler(size_t index, std::string_view handler) {
    Line& line = lines_[index];
    const bool carriageReturn = line.text.ends_with('\r');
    std::string content(Content(line.text));
    // Trailing blanks are cut before the separator check: "t=x.desktop" becomes
    // "t=x.desktop;panelvue.desktop;", and "t=" becomes "t=panelvue.desktop;".
    content.erase(content.find_last_not_of(kBlanks) + 1);
    if (!content.ends_with(';') && !content.ends_with('=')) content += ';';
    ((content += handler) += ';');
    // The carriage return is put back so that a CRLF file keeps its line ends.
    if (carriageReturn) content += '\r';
    line.text = std::move(content);
}

void MimeAppsList::InsertKey(std::string_view group, std::string_view key, std::string_view value) {
    Line line;
    line.group = group;
    line.key = key;
    line.text = std::string(key) + "=" + std::string(value) + ";";

    // After the last key of the group's last appearance, so that the blank
    // line and comments before the next group stay where they are.
    std::optional<size_t> header;
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].isGroup && lines_[i].group == group) header = i;
    // The key goes right after the last key line that follows the group's last header, or straight
    // after the header when that group has no keys.
    if (header.has_value()) {
        size_t after = *header;
        for (size_t i = *header + 1; i < lines_.size() && !lines_[i].isGroup; ++i)
            if (!lines_[i].key.empty()) after = i;
        // The line it follows may have been the file's last, without a feed; setting the flag
        // keeps the new key on a line of its own.
        lines_[after].newline = true;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after) + 1, std::move(line));
        return;
    }

    if (!lines_.empty()) {
        lines_.back().newline = true;
        // With no such group, a new one is appended, separated by an empty line from a last line
        // that holds text.
        if (!Trimmed(Content(lines_.back().text)).empty()) lines_.push_back(Line{});
    }
    Line opening;
    opening.text = "[" + std::string(group) + "]";
    opening.group = group;
    opening.isGroup = true;
    lines_.push_back(std::move(opening));
    lines_.push_back(std::move(line));
}
