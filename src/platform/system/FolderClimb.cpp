/*
 * Checks, by device and inode, that a walk climbing back up through ".." reaches the folder it
 * came down from, so that a moved tree stops the climb.
 */
#include "system/FolderClimb.h"

#include <fcntl.h>
#include <unistd.h>

bool IsSameFolder(const struct stat& info, const FolderIdentity& folder) {
    return info.st_dev == folder.device && info.st_ino == folder.inode;
}

int GoUpTo(int folderFd, const FolderIdentity& above) {
    const int aboveFd = openat(folderFd, "..", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    close(folderFd);
    struct stat info {};
    if (aboveFd >= 0 && fstat(aboveFd, &info) == 0 && IsSameFolder(info, above)) return aboveFd;
    if (aboveFd >= 0) close(aboveFd);
    return -1;
}
