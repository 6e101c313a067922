/*
 * Reads a file by its path and rewrites it under a folder lock. ReadFileContent opens the folder
 * part of the path and hands it to ReadFileContentAt. UpdateFileContent calls `change` up to
 * twice: once on a read without the lock, and again on a read made under the lock. Only the second
 * answer is written, through file_replacement, into the folder held open by the lock.
 */
#include "system/FileContent.h"

#include <sys/stat.h>

#include "system/FileContentAt.h"
#include "system/FileReplacement.h"
#include "system/FileSystem.h"
#include "system/FolderLock.h"
#include "system/OpenFolder.h"
#include "system/PathSplit.h"

FileContent ReadFileContent(const std::string& path, size_t maxBytes) {
    PathSplit split = PathSplit::Of(path);
    OpenFolder folder(split.folder);
    if (folder.Fd() < 0) {
        FileContent missing;
        // A folder that is missing, or a path part that is not a folder, leaves the result at its
        // default, as for a missing file; other errors, such as EACCES, make it unreadable.
        if (folder.Error() != ENOENT && folder.Error() != ENOTDIR)
            missing.status = FileContent::Status::Unreadable;
        return missing;
    }
    return ReadFileContentAt(folder.Fd(), split.name.c_str(), maxBytes);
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
    // Only lock holders create temporary files, so any temporary file found now was left by a
    // writer killed before its rename.
    file_replacement::RemoveLeftovers(folderFd, split.name);
    FileContent current = ReadFileContentAt(folderFd, split.name.c_str(), maxBytes);
    // Asked again because another copy may have replaced the file between the unlocked read and
    // taking the lock.
    std::optional<std::string> changed = change(current);
    if (!changed.has_value()) return FileUpdate::Unchanged;
    // An existing readable file keeps its rights; an absent, unreadable or too large one gets
    // newPermissions.
    const mode_t permissions =
        current.status == FileContent::Status::Read ? current.permissions : newPermissions;
    return file_replacement::Replace(folderFd, split.name, *changed, permissions)
               ? FileUpdate::Written
               : FileUpdate::Failed;
}
