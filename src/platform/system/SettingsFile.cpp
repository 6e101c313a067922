/*
 * Reads and rewrites one settings file through an opened folder descriptor, so that each call
 * works on a single folder. Read first reads without a lock and takes the folder lock only when
 * that reading is not understood; it then reads again under the lock before moving the file aside.
 * Update always works under the lock: it lets file_replacement remove its leftovers, reads and
 * parses the file, lets the caller's change edit the document, and replaces the file whole with
 * the serialised text. Understood turns each reading status into a document, an empty one, or
 * nothing.
 */
#include "system/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "system/FileAside.h"
#include "system/FileContentAt.h"
#include "system/FileReplacement.h"
#include "system/FileSystem.h"
#include "system/FolderLock.h"
#include "system/OpenFolder.h"
#include "system/SettingsParser.h"

namespace {

// A new file is readable and writable by its owner only; a file being replaced keeps its own bits
// instead.
constexpr mode_t kNewFilePermissions = 0600;

// faccessat with AT_EACCESS succeeds for the superuser even when no write bit is set, so the test
// of the bits is what keeps such a file read-only.
bool MayWriteFile(int folderFd, const char* name, mode_t permissions) {
    return (permissions & 0222) != 0 && faccessat(folderFd, name, R_OK | W_OK, AT_EACCESS) == 0;
}

}  // namespace

SettingsFile::SettingsFile(std::string folder, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {}

// A missing folder means no file yet, so the store reads empty; any other failure to open the
// folder makes it unusable.
std::optional<SettingsDocument> SettingsFile::Read() const {
    OpenFolder folder(folder_);
    if (folder.Fd() < 0) {
        if (folder.Error() == ENOENT) return SettingsDocument();
        return std::nullopt;
    }
    FileContent text = ReadText(folder.Fd());
    if (text.status == FileContent::Status::Unreadable) return std::nullopt;
    if (std::optional<SettingsDocument> document = Understood(text)) return document;

    // Another copy may have renamed a new file into place since the first reading, so the file is
    // read again under the lock. A file that is too large is not understood either, and goes aside
    // the same way.
    FolderLock lock(folder_);
    if (!lock.Held()) return std::nullopt;
    text = ReadText(lock.FolderFd());
    if (text.status == FileContent::Status::Unreadable) return std::nullopt;
    if (std::optional<SettingsDocument> document = Understood(text)) return document;
    if (!SetFileAside(lock.FolderFd(), fileName_)) return std::nullopt;
    return SettingsDocument();
}

bool SettingsFile::CanWrite() const {
    OpenFolder folder(folder_);
    // Write and search rights on the folder itself are needed to create the replacement file in
    // it.
    if (folder.Fd() < 0 || faccessat(folder.Fd(), ".", W_OK | X_OK, AT_EACCESS) != 0) return false;
    struct stat info {};
    if (fstatat(folder.Fd(), fileName_.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    return S_ISREG(info.st_mode) && MayWriteFile(folder.Fd(), fileName_.c_str(), info.st_mode);
}

bool SettingsFile::Update(const std::function<bool(SettingsDocument&)>& change) const {
    if (!CreateFolderWithParents(folder_)) return false;
    FolderLock lock(folder_);
    if (!lock.Held()) return false;
    const int folderFd = lock.FolderFd();
    file_replacement::RemoveLeftovers(folderFd, fileName_);

    FileContent text = ReadText(folderFd);
    if (text.status == FileContent::Status::Unreadable) return false;
    mode_t permissions = kNewFilePermissions;
    std::optional<SettingsDocument> document = Understood(text);
    if (!document) {
        if (!SetFileAside(folderFd, fileName_)) return false;
        document.emplace();
    } else if (text.status == FileContent::Status::Read) {
        // Renaming over a file needs no right to the file itself: a file
        // without write permission is kept from being replaced here.
        if (!MayWriteFile(folderFd, fileName_.c_str(), text.permissions)) return false;
        permissions = text.permissions;
    }
    // A change that reports nothing leaves the file as it is and still counts as success, even
    // when the old file was just moved aside.
    if (!change(*document)) return true;
    std::string bytes = document->Serialise();
    // A file past the bound would be moved aside at the next reading.
    if (bytes.size() > SettingsDocument::kMaxFileBytes) return false;
    return file_replacement::Replace(folderFd, fileName_, bytes, permissions);
}

FileContent SettingsFile::ReadText(int folderFd) const {
    return ReadFileContentAt(folderFd, fileName_.c_str(), SettingsDocument::kMaxFileBytes);
}

std::optional<SettingsDocument> SettingsFile::Understood(const FileContent& text) {
    // TooLarge and Unreadable both give nothing; callers test for Unreadable first, so only a
    // too-large or unparsable file is moved aside.
    if (text.status == FileContent::Status::Absent) return SettingsDocument();
    if (text.status == FileContent::Status::Read) return SettingsParser::Parse(text.bytes);
    return std::nullopt;
}
