#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Folder walks and deletes work on the file names' bytes: a name that is not
// valid UTF-8 is listed and deleted like any other. Symbolic links are never
// followed.

struct FolderEntry {
    enum class Kind { Folder, File, Other };
    std::string name;  // the entry's own name, as bytes
    Kind kind;         // Folder: a real directory; File: a regular file; Other: links, devices...
};

// The entries of a folder without "." and "..", in no particular order.
// Empty when the folder cannot be read.
std::vector<FolderEntry> ListFolder(const std::string& folder);

// Creates the folder and any missing parents (mode 0700 for new ones).
// True when the folder exists afterwards.
bool CreateFolderWithParents(const std::string& folder);

// Creates a new folder; false when it exists already or cannot be made.
bool CreateNewFolder(const std::string& folder);

// True for a real directory (not a symbolic link to one).
bool IsRealFolder(const std::string& path);

// True when something (a file, folder, link...) has this name; links are not followed.
bool PathExists(const std::string& path);

// Creates a new file (mode 0600) holding `bytes`; false when the name is taken
// already or the file cannot be written completely (a partial file is removed).
bool WriteNewFile(const std::string& path, std::string_view bytes);

// Deletes the folder and everything in it, permanently, however deep the tree
// (a few files are open at a time, and no path longer than `folder` is made).
// Symbolic links are removed, never followed; unreadable folders inside are
// made readable first. Stops, leaving the rest, when the tree is moved away
// while it is being deleted. Does nothing when the path is not a real folder.
void DeleteFolderTree(const std::string& folder);

// Deletes one file; errors (such as the file being gone) are ignored.
void DeleteFileQuietly(const std::string& path);

// Sets the folder's modification time to now, which tells programs that watch
// it (icon themes, menus) to look again. Errors are ignored.
void TouchFolder(const std::string& folder);

// The size of a regular file (a link is not followed); nothing for anything else.
std::optional<uint64_t> RegularFileSize(const std::string& path);

// The disk space taken by the folder and everything in it, however deep: the
// blocks allocated to its files and folders. Links are not followed; what
// cannot be read counts as nothing, and so does a path that is no real folder.
uint64_t FolderTreeDiskUsage(const std::string& folder);

// The room on the file system that holds `path`: what an unprivileged
// program may still write, and the whole size. Nothing when it cannot be told.
struct DiskSpace {
    uint64_t available = 0;
    uint64_t total = 0;
};
std::optional<DiskSpace> DiskSpaceAt(const std::string& path);
