#include "system/FolderTreeDeletion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "system/FolderClimb.h"
#include "system/FolderNames.h"

namespace {

constexpr mode_t kOwnerAll = S_IRWXU;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// A folder on the walk's way down: its name in the folder above, which folder
// it is (so that coming back up to it can be checked), and the subfolders the
// walk has still to go into. Only names are kept, never a handle, so the walk
// holds a few folders open however deep it goes.
struct Level {
    std::string name;
    FolderIdentity identity;
    std::vector<std::string> subfolders;
};

// Opens a folder inside `parentFd` for listing and deleting, without ever
// following a symbolic link. A folder we may not read, enter or change (such
// as mode 0000) is given owner rights first; the rights are changed through a
// handle on the folder itself, so swapping the name for a link in between
// cannot make us change anything else.
int OpenFolderForDeleting(int parentFd, const char* name) {
    int folderFd = openat(parentFd, name, kFolderFlags);
    if (folderFd < 0) {
        if (errno != EACCES) return -1;
        int handle = openat(parentFd, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (handle < 0) return -1;
        struct stat info {};
        bool granted = false;
        if (fstat(handle, &info) == 0) {
            std::string viaProc = "/proc/self/fd/" + std::to_string(handle);
            granted = chmod(viaProc.c_str(), (info.st_mode & 07777) | kOwnerAll) == 0;
        }
        if (granted) folderFd = openat(handle, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(handle);
        if (folderFd < 0) return -1;
    }
    struct stat info {};
    if (fstat(folderFd, &info) == 0 && (info.st_mode & kOwnerAll) != kOwnerAll)
        fchmod(folderFd, (info.st_mode & 07777) | kOwnerAll);
    return folderFd;
}

// Opens the folder `name` inside `parentFd`, deletes everything in it that is
// not a folder, and adds it to `levels` with the names of its subfolders.
// Returns its handle; -1 when it cannot be opened or listed.
int EnterFolder(int parentFd, const std::string& name, std::vector<Level>& levels) {
    int folderFd = OpenFolderForDeleting(parentFd, name.c_str());
    if (folderFd < 0) return -1;
    struct stat info {};
    int listingFd = fstat(folderFd, &info) == 0 ? fcntl(folderFd, F_DUPFD_CLOEXEC, 0) : -1;
    if (listingFd < 0) {
        close(folderFd);
        return -1;
    }
    Level level{name, {info.st_dev, info.st_ino}, {}};
    for (std::string& entry : NamesIn(listingFd)) {
        struct stat entryInfo {};
        if (fstatat(folderFd, entry.c_str(), &entryInfo, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(entryInfo.st_mode))
            level.subfolders.push_back(std::move(entry));
        else
            unlinkat(folderFd, entry.c_str(), 0);
    }
    levels.push_back(std::move(level));
    return folderFd;
}

// Removes the emptied folder of `level` from the folder above it, unless
// another folder has taken its name meanwhile.
void RemoveEmptiedFolder(int aboveFd, const Level& level) {
    struct stat info {};
    if (fstatat(aboveFd, level.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        IsSameFolder(info, level.identity))
        unlinkat(aboveFd, level.name.c_str(), AT_REMOVEDIR);
}

}  // namespace

void DeleteFolderInside(int parentFd, const std::string& name) {
    std::vector<Level> levels;
    int folderFd = EnterFolder(parentFd, name, levels);
    while (folderFd >= 0) {
        Level& level = levels.back();
        if (!level.subfolders.empty()) {
            // Each subfolder is tried once: one that cannot be opened stays.
            const std::string subfolder = std::move(level.subfolders.back());
            level.subfolders.pop_back();
            int subfolderFd = EnterFolder(folderFd, subfolder, levels);
            if (subfolderFd >= 0) {
                close(folderFd);
                folderFd = subfolderFd;
            }
        } else if (levels.size() == 1) {
            close(folderFd);
            RemoveEmptiedFolder(parentFd, level);
            return;
        } else {
            int aboveFd = GoUpTo(folderFd, levels[levels.size() - 2].identity);
            if (aboveFd >= 0) RemoveEmptiedFolder(aboveFd, level);
            levels.pop_back();
            folderFd = aboveFd;
        }
    }
}
