#pragma once

#include <sys/stat.h>

// Which folder a walk came down from, so that coming back up to it can be
// checked.
struct FolderIdentity {
    dev_t device = 0;
    ino_t inode = 0;
};

bool IsSameFolder(const struct stat& info, const FolderIdentity& folder);

// Goes from the folder open as `folderFd`, which is closed, to the folder
// above it. That must be `above`, the folder the walk came down from: when
// the tree has been moved meanwhile, ".." is somewhere else and -1 is
// returned, so that nothing outside the tree is touched.
int GoUpTo(int folderFd, const FolderIdentity& above);
