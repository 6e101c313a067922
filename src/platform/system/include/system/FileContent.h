#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Small files that other programs read too (desktop entries, icons, lists of
// file handlers), read with a bound and replaced whole, so that a reader never
// sees half a file and a crash leaves the old one or the new one. The
// settings store reads its file the same way.

struct FileContent {
    enum class Status {
        Absent,      // no entry of that name (the folder may be missing too)
        Read,        // `bytes` holds the whole file
        TooLarge,    // a regular file longer than the bound
        Unreadable,  // a link, folder or device under the name, or a read error
    };
    Status status = Status::Absent;
    std::string bytes;
    unsigned permissions = 0;  // the file's permission bits, when it is a regular file
};

// What the file at `path` holds. Only a regular file is read; the last name is
// never followed as a link.
FileContent ReadFileContent(const std::string& path, size_t maxBytes);

enum class FileUpdate { Unchanged, Written, Failed };

// Read, change and replace under the folder's lock, so that two copies of the
// program cannot lose each other's change. `change` is given what the file
// holds and answers its new content, or nothing to leave the file as it is;
// it may be asked twice (before and after the lock is taken). Missing folders
// are made; a new file gets `newPermissions`, a replaced one keeps its own.
FileUpdate UpdateFileContent(
    const std::string& path, size_t maxBytes, unsigned newPermissions,
    const std::function<std::optional<std::string>(const FileContent&)>& change);
