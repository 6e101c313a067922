#pragma once

#include <string>

// An exclusive flock on a folder, held for the object's lifetime. Copies of
// the program that change a file in the folder take it first, so that one
// copy's read, change and replace cannot interleave with another's.
class FolderLock {
  public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when the folder could not be opened, or the lock was still taken
    // after a wait far longer than any write of ours holds it.
    bool Held() const { return held_; }
    // The open folder: names below it are reached through it, so that the
    // folder being renamed meanwhile cannot send a write elsewhere.
    int FolderFd() const { return folderFd_; }

  private:
    int folderFd_ = -1;
    bool held_ = false;
};
