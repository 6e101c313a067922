#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The user's list of file handlers (mimeapps.list, a key file of groups and
// "type=handler;handler;" lines), changed line by line: every line the program
// does not change keeps its bytes, comments and line ends included.
class MimeAppsList {
  public:
    // Nothing when the text is not a key file the desktop would read: a line
    // that is neither a group, a key, a comment nor blank, a key before the
    // first group, or text that is not UTF-8.
    static std::optional<MimeAppsList> Parse(std::string_view text);

    // Lists `handler` among the handlers added for `mimeType`, and makes it the
    // default unless the user already chose one there. A handler the user
    // removed from the type stays removed.
    void AddHandler(std::string_view mimeType, std::string_view handler);

    std::string Text() const;

  private:
    struct Line {
        std::string text;     // without its line feed; a carriage return stays
        bool newline = true;  // false for a last line without a line feed
        std::string group;    // the group the line is in
        std::string key;      // the key of a key line; empty for other lines
        bool isGroup = false;
    };

    // The index of the last line of `group` with this key (the one that counts).
    std::optional<size_t> FindKey(std::string_view group, std::string_view key) const;
    // The handlers listed on a key line.
    std::vector<std::string> HandlersOf(size_t index) const;
    void AppendHandler(size_t index, std::string_view handler);
    void InsertKey(std::string_view group, std::string_view key, std::string_view value);

    std::vector<Line> lines_;
};
