/*
 * Adds the program's entry to the user's mimeapps.list for both comic types, editing the list only
 * through MimeAppsList so that untouched lines keep their bytes. The callback returns nothing when
 * the file is unreadable, does not parse, or would come out unchanged. The file is therefore
 * written only when a handler was actually added.
 */
#include "HandlerList.h"

#include "ComicFileType.h"
#include "DesktopFiles.h"
#include "MimeAppsList.h"
#include "strings/Strings.h"
#include "system/DebugOutput.h"
#include "system/FileContent.h"

namespace {

constexpr size_t kListBound = 1024 * 1024;
constexpr unsigned kListPermissions = 0644;

}  // namespace

void ListProgramAsHandler(const std::string& configHome) {
    const std::string path = desktop_files::HandlerListPath(configHome);
    const std::string handler = std::string(strings::kDesktopFileName) + ".desktop";
    bool understood = true;
    FileUpdate update = UpdateFileContent(
        path, kListBound, kListPermissions,
        [&](const FileContent& current) -> std::optional<std::string> {
            // Only a read file or an absent one is accepted; any other status leaves the list
            // untouched and is logged.
            understood = current.status == FileContent::Status::Read ||
                         current.status == FileContent::Status::Absent;
            if (!understood) return std::nullopt;
            std::optional<MimeAppsList> list = MimeAppsList::Parse(current.bytes);
            understood = list.has_value();
            if (!understood) return std::nullopt;
            for (std::string_view type : comic_file_type::kMimeTypes)
                list->AddHandler(type, handler);
            std::string text = list->Text();
            // When the text is unchanged, returning nothing avoids rewriting the file on every
            // start.
            if (current.status == FileContent::Status::Read && text == current.bytes)
                return std::nullopt;
            return text;
        });
    if (!understood) DebugOutput("association: left " + path + " as it is: not a list it can read");
    if (update == FileUpdate::Failed) DebugOutput("association: could not write " + path);
}
