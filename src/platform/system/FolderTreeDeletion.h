#pragma once

#include <string>

// Deletes the real folder `name` inside the open folder `parentFd` with
// everything in it, however deep the tree: the walk keeps only a few folders
// open at any time and never builds a path, so trees deeper than the open
// file limit or than any path the system takes go too. Symbolic links are
// removed, never followed; folders we may not read, enter or change are given
// owner rights first. Folders that cannot be opened or removed are left.
// When the tree is moved while being deleted, the walk stops rather than
// deleting anything outside it.
void DeleteFolderInside(int parentFd, const std::string& name);
