#pragma once

#include <cstdint>

// The disk space taken by the open folder `folderFd` and everything in it:
// the blocks allocated to its files and folders, links counted as themselves
// and never followed. However deep the tree, the walk keeps only a few
// folders open and never builds a path. What cannot be read counts as
// nothing; when the tree is moved while it is walked, the walk stops with
// what it has counted. `folderFd` stays open and the caller's.
uint64_t DiskUsageOfFolder(int folderFd);
