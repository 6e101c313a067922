#include "system/FileContentAt.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

FileContent WithStatus(FileContent::Status status) {
    FileContent content;
    content.status = status;
    return content;
}

}  // namespace

FileContent ReadFileContentAt(int folderFd, const char* name, size_t maxBytes) {
    using Status = FileContent::Status;
    struct stat info {};
    if (fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return WithStatus(errno == ENOENT ? Status::Absent : Status::Unreadable);
    // Checked before opening, since opening some devices has effects of its own.
    if (!S_ISREG(info.st_mode)) return WithStatus(Status::Unreadable);
    int fd = openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return WithStatus(errno == ENOENT ? Status::Absent : Status::Unreadable);
    FileContent text;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return WithStatus(Status::Unreadable);
    }
    text.permissions = info.st_mode & 0777;
    text.status = Status::Read;
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        text.status = Status::TooLarge;
    } else {
        // Sized for the file as fstat saw it, plus the byte that tells a
        // file that has grown since; a growing file is followed up to the bound.
        const size_t limit = maxBytes + 1;
        text.bytes.resize(static_cast<size_t>(info.st_size) + 1);
        size_t filled = 0;
        for (;;) {
            if (filled == text.bytes.size()) {
                if (filled == limit) break;
                text.bytes.resize(std::min(limit, filled * 2));
            }
            ssize_t count = read(fd, text.bytes.data() + filled, text.bytes.size() - filled);
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) {
                text.status = Status::Unreadable;
                break;
            }
            if (count == 0) break;
            filled += static_cast<size_t>(count);
        }
        text.bytes.resize(filled);
        if (filled > maxBytes) text.status = Status::TooLarge;
    }
    close(fd);
    if (text.status != Status::Read) text.bytes.clear();
    return text;
}
