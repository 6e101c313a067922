#include "system/FolderTreeUsage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "system/FolderClimb.h"
#include "system/FolderNames.h"

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// st_blocks counts in units of 512 bytes whatever the file system's block.
constexpr uint64_t kStatBlockSize = 512;

// A folder on the walk's way down: which folder it is (so that coming back
// up to it can be checked) and the subfolders still to go into. Only names
// are kept, never a handle.
struct Level {
    FolderIdentity identity;
    std::vector<std::string> subfolders;
};

uint64_t Allocated(const struct stat& info) {
    return static_cast<uint64_t>(info.st_blocks) * kStatBlockSize;
}

// Adds what the open folder and its entries other than folders take to
// `total`, and the folder with its subfolders' names to `levels`. False
// when the folder cannot be listed.
bool CountFolder(int folderFd, std::vector<Level>& levels, uint64_t& total) {
    struct stat info {};
    const int listingFd = fstat(folderFd, &info) == 0 ? fcntl(folderFd, F_DUPFD_CLOEXEC, 0) : -1;
    if (listingFd < 0) return false;
    total += Allocated(info);
    Level level{{info.st_dev, info.st_ino}, {}};
    for (std::string& name : NamesIn(listingFd)) {
        struct stat entry {};
        if (fstatat(folderFd, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISDIR(entry.st_mode))
            level.subfolders.push_back(std::move(name));
        else
            total += Allocated(entry);
    }
    levels.push_back(std::move(level));
    return true;
}

}  // namespace

uint64_t DiskUsageOfFolder(int topFd) {
    uint64_t total = 0;
    std::vector<Level> levels;
    int folderFd = fcntl(topFd, F_DUPFD_CLOEXEC, 0);
    if (folderFd < 0) return 0;
    if (!CountFolder(folderFd, levels, total)) {
        close(folderFd);
        return 0;
    }
    while (folderFd >= 0) {
        Level& level = levels.back();
        if (!level.subfolders.empty()) {
            const std::string subfolder = std::move(level.subfolders.back());
            level.subfolders.pop_back();
            const int subfolderFd = openat(folderFd, subfolder.c_str(), kFolderFlags);
            if (subfolderFd < 0) continue;
            if (CountFolder(subfolderFd, levels, total)) {
                close(folderFd);
                folderFd = subfolderFd;
            } else {
                close(subfolderFd);
            }
        } else if (levels.size() == 1) {
            close(folderFd);
            break;
        } else {
            folderFd = GoUpTo(folderFd, levels[levels.size() - 2].identity);
            levels.pop_back();
        }
    }
    return total;
}
