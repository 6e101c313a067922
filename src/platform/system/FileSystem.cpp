/*
 * Path-based helpers over POSIX calls for listing, creating, deleting and measuring files and
 * folders. Failures come back as quiet results: an empty list, false, nullopt or 0. Tree deletion
 * and disk usage open the starting folder and pass its descriptor on, so the walk below it never
 * follows a link.
 */
#include "system/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

#include "system/FolderNames.h"
#include "system/FolderTreeDeletion.h"
#include "system/FolderTreeUsage.h"

namespace {

FolderEntry::Kind KindFromStat(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return FolderEntry::Kind::Folder;
    if (S_ISREG(info.st_mode)) return FolderEntry::Kind::File;
    return FolderEntry::Kind::Other;
}

}  // namespace

std::vector<FolderEntry> ListFolder(const std::string& folder) {
    std::vector<FolderEntry> entries;
    int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return entries;
    // NamesIn takes over and closes the descriptor it is given, so it gets a duplicate and
    // folderFd stays open for the fstatat calls.
    int listingFd = fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (listingFd >= 0) {
        for (std::string& name : NamesIn(listingFd)) {
            struct stat info {};
            // The kind comes from the entry itself: a link is never followed.
            FolderEntry::Kind kind = FolderEntry::Kind::Other;
            // An entry removed between the listing and this call is kept as Other.
            if (fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
                kind = KindFromStat(info);
            entries.push_back({std::move(name), kind});
        }
    }
    close(folderFd);
    return entries;
}

bool CreateFolderWithParents(const std::string& folder) {
    if (folder.empty()) return false;
    // Starting at index 1 skips the leading slash, so "/a/b/c" makes "/a", then "/a/b"; mkdir
    // errors such as EEXIST are ignored and only the final check counts.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1))
        mkdir(folder.substr(0, slash).c_str(), 0700);
    mkdir(folder.c_str(), 0700);
    // Parents may be links (a data folder moved to another disk): follow them.
    struct stat info {};
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateNewFolder(const std::string& folder) {
    // Fails when the name exists already, so true means this call made the folder.
    return mkdir(folder.c_str(), 0700) == 0;
}

bool IsRealFolder(const std::string& path) {
    struct stat info {};
    // lstat, so a link to a folder does not count as a folder.
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PathExists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

bool WriteNewFile(const std::string& path, std::string_view bytes) {
    // O_EXCL: an existing file is never overwritten, and a file left after a failure is always one
    // this call created.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t count = write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) continue;
        // A write of zero bytes or any error other than EINTR stops the loop, and the short file
        // is removed below.
        if (count <= 0) break;
        written += static_cast<size_t>(count);
    }
    bool complete = close(fd) == 0 && written == bytes.size();
    if (!complete) unlink(path.c_str());
    return complete;
}

void DeleteFolderTree(const std::string& folder) {
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // For "/data/cache/" the trailing slash goes, giving parent "/data" and name "cache"; "cache"
    // gives parent "."; "/" gives an empty name and nothing is deleted.
    size_t slash = path.rfind('/');
    std::string parent = slash == std::string::npos ? "."
                         : slash == 0               ? "/"
                                                    : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return;
    // The parent may be reached through links; from there on nothing is followed.
    int parentFd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0) return;
    struct stat info {};
    // Only a real folder is deleted; a link named `name` is left alone, as is what it points to.
    if (fstatat(parentFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode))
        DeleteFolderInside(parentFd, name);
    close(parentFd);
}

void DeleteFileQuietly(const std::string& path) {
    unlink(path.c_str());
}

void TouchFolder(const std::string& folder) {
    // A null time list sets both times to now; a link is not followed.
    utimensat(AT_FDCWD, folder.c_str(), nullptr, AT_SYMLINK_NOFOLLOW);
}

std::optional<uint64_t> RegularFileSize(const std::string& path) {
    struct stat info {};
    // A negative size is rejected before the conversion to an unsigned value.
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0)
        return std::nullopt;
    return static_cast<uint64_t>(info.st_size);
}

uint64_t FolderTreeDiskUsage(const std::string& folder) {
    // O_NOFOLLOW: a top folder that is a link gives 0.
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd < 0) return 0;
    const uint64_t usage = DiskUsageOfFolder(folderFd);
    close(folderFd);
    return usage;
}

std::optional<DiskSpace> DiskSpaceAt(const std::string& path) {
    struct statvfs info {};
    if (statvfs(path.c_str(), &info) != 0) return std::nullopt;
    // Block counts are in units of f_frsize: for example, 1000 available blocks of 4096 bytes give
    // 4,096,000 bytes; f_bavail counts only the blocks an unprivileged user may take.
    const uint64_t unit = info.f_frsize != 0 ? info.f_frsize : info.f_bsize;
    return DiskSpace{static_cast<uint64_t>(info.f_bavail) * unit,
                     static_cast<uint64_t>(info.f_blocks) * unit};
}
