/*
 * Writes or removes the program's own desktop entry in the user's applications folder. Write
 * compares the wanted text with what is there and returns Written, Current or Failed.
 * RegisterComicAssociation uses that to decide whether to refresh the desktop database and whether
 * to list the program as a handler. RemoveOwn deletes the file only when it carries the per-user
 * mark.
 */
#include "PerUserEntry.h"

#include "DesktopEntryText.h"
#include "DesktopFiles.h"
#include "system/DebugOutput.h"
#include "system/FileContent.h"
#include "system/FileSystem.h"

namespace per_user_entry {

namespace {

constexpr size_t kEntryBound = 64 * 1024;
constexpr unsigned kEntryPermissions = 0644;

}  // namespace

Outcome Write(const std::string& dataHome, const std::string& programPath) {
    const std::string path = desktop_files::EntryPath(dataHome);
    std::optional<std::string> entry = DesktopEntryText(programPath);
    if (!entry.has_value()) {
        DebugOutput("association: the program's path cannot go into a desktop entry");
        return Outcome::Failed;
    }
    bool inTheWay = false;
    FileUpdate update = UpdateFileContent(
        path, kEntryBound, kEntryPermissions,
        [&](const FileContent& current) -> std::optional<std::string> {
            // A link or a folder under the entry's name is someone's own
            // arrangement, not a file of ours to replace.
            inTheWay = current.status == FileContent::Status::Unreadable;
            if (inTheWay) return std::nullopt;
            if (current.status == FileContent::Status::Read && current.bytes == *entry)
                return std::nullopt;
            return entry;
        });
    if (update == FileUpdate::Written) return Outcome::Written;
    // Unchanged because something else was in the way is reported as Failed, so no handler is
    // listed for an entry that is not ours.
    if (update == FileUpdate::Unchanged && !inTheWay) return Outcome::Current;
    DebugOutput("association: could not write " + path);
    return Outcome::Failed;
}

bool RemoveOwn(const std::string& dataHome) {
    const std::string path = desktop_files::EntryPath(dataHome);
    FileContent current = ReadFileContent(path, kEntryBound);
    // A file without the mark is left in place, whoever wrote it, and no change is reported.
    if (current.status != FileContent::Status::Read || !HasPerUserMark(current.bytes)) return false;
    DeleteFileQuietly(path);
    // True only when a marked file was there and is gone afterwards; a delete that fails gives
    // false, and no refresh follows.
    return !PathExists(path);
}

}  // namespace per_user_entry
