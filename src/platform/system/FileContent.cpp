#include "system/FileContent.h"

#include <sys/stat.h>

#include "system/FileReplacement.h"
#include "system/FileSystem.h"
#include "system/FolderLock.h"
#include "system/OpenFolder.h"
#include "system/PathSplit.h"
#include "system/StoredText.h"

namespace {

FileContent FromStoredText(StoredText text) {
    FileContent content;
    switch (text.status) {
        case StoredText::Status::Absent:
            content.status = FileContent::Status::Absent;
            break;
        case StoredText::Status::Read:
            content.status = FileContent::Status::Read;
            break;
        case StoredText::Status::TooLarge:
            content.status = FileContent::Status::TooLarge;
            break;
        case StoredText::Status::Unreadable:
            content.status = FileContent::Status::Unreadable;
            break;
    }
    if (content.status == FileContent::Status::Read) content.bytes = std::move(text.bytes);
    return content;
}

FileContent ReadIn(int folderFd, const std::string& name, size_t maxBytes, mode_t* permissions) {
    StoredText text = StoredText::Read(folderFd, name.c_str(), maxBytes);
    if (permissions != nullptr) *permissions = text.permissions;
    return FromStoredText(std::move(text));
}

}  // namespace

FileContent ReadFileContent(const std::string& path, size_t maxBytes) {
    PathSplit split = PathSplit::Of(path);
    OpenFolder folder(split.folder);
    if (folder.Fd() < 0) {
        FileContent missing;
        if (folder.Error() != ENOENT && folder.Error() != ENOTDIR)
            missing.status = FileContent::Status::Unreadable;
        return missing;
    }
    return ReadIn(folder.Fd(), split.name, maxBytes, nullptr);
}

FileUpdate UpdateFileContent(
    const std::string& path, size_t maxBytes, unsigned newPermissions,
    const std::function<std::optional<std::string>(const FileContent&)>& change) {
    // Most starts change nothing: a read without the lock settles those.
    if (!change(ReadFileContent(path, maxBytes)).has_value()) return FileUpdate::Unchanged;

    PathSplit split = PathSplit::Of(path);
    if (split.name.empty() || !CreateFolderWithParents(split.folder)) return FileUpdate::Failed;
    FolderLock lock(split.folder);
    if (!lock.Held()) return FileUpdate::Failed;
    const int folderFd = lock.FolderFd();
    file_replacement::RemoveLeftovers(folderFd, split.name);
    mode_t permissions = 0;
    FileContent current = ReadIn(folderFd, split.name, maxBytes, &permissions);
    std::optional<std::string> changed = change(current);
    if (!changed.has_value()) return FileUpdate::Unchanged;
    if (current.status != FileContent::Status::Read) permissions = newPermissions;
    return file_replacement::Replace(folderFd, split.name, *changed, permissions)
               ? FileUpdate::Written
               : FileUpdate::Failed;
}
