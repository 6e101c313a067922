/*
 * Builds the program's per-user desktop entry as text and recognises such an entry again by its
 * mark line. PerUserEntry writes the first, and checks the second before deleting a file.
 */
#include "DesktopEntryText.h"

#include "ComicFileType.h"
#include "DesktopEntryEscapes.h"
#include "Utf8Text.h"
#include "strings/Strings.h"

std::optional<std::string> DesktopEntryText(const std::string& programPath) {
    // A path that fails this check yields no entry, which Write reports as Failed.
    if (!IsCleanUtf8(programPath)) return std::nullopt;
    std::string mimeTypes;
    // Each type is followed by ';', giving "application/vnd.comicbook+zip;application/x-cbz;".
    for (std::string_view type : comic_file_type::kMimeTypes) (mimeTypes += type) += ';';
    std::string text = "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += std::string("Name=") + strings::kAppName + "\n";
    text += "Comment=" + std::string(comic_file_type::kDescription) + "\n";
    text += std::string("Icon=") + strings::kDesktopFileName + "\n";
    // Launchers hide an entry whose program has gone, as after a build folder
    // was deleted.
    text += "TryExec=" + EscapedStringValue(programPath) + "\n";
    // The launcher quotes the file it puts in place of %f itself.
    text += "Exec=" + EscapedStringValue(QuotedExecArgument(programPath)) + " %f\n";
    text += "Categories=Graphics;Viewer;\n";
    text += "MimeType=" + mimeTypes + "\n";
    (text += kPerUserMark) += "\n";
    return text;
}

bool HasPerUserMark(std::string_view entry) {
    size_t start = 0;
    while (start < entry.size()) {
        size_t end = entry.find('\n', start);
        if (end == std::string_view::npos) end = entry.size();
        std::string_view line = entry.substr(start, end - start);
        // A CRLF line still matches once its carriage return is dropped, and the mark counts on
        // any line, not only the last.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line == kPerUserMark) return true;
        start = end + 1;
    }
    return false;
}
