#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

// What a file in an open folder holds, read with a bound so that a stray huge
// file is never taken into memory. Only a regular file is read: a link, a
// folder, a pipe or a device under the file's name counts as unreadable.
struct StoredText {
    enum class Status {
        Absent,      // no entry of that name
        Read,        // `bytes` holds the whole file
        TooLarge,    // a regular file longer than the bound
        Unreadable,  // not a regular file, or it could not be opened or read
    };
    Status status = Status::Absent;
    std::string bytes;
    mode_t permissions = 0;  // the file's permission bits, when it is a regular file

    static StoredText Read(int folderFd, const char* name, size_t maxBytes);
};
