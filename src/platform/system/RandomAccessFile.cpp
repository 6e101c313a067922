#include "system/RandomAccessFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

RandomAccessFile::RandomAccessFile(const std::string& path) {
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for
    // a writer. It changes nothing for a regular file.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
        close(fd);
        return;
    }
    fd_ = fd;
    size_ = static_cast<uint64_t>(info.st_size);
}

RandomAccessFile::~RandomAccessFile() {
    if (fd_ >= 0) close(fd_);
}

std::optional<std::string> RandomAccessFile::ReadAt(uint64_t offset, size_t count) const {
    if (fd_ < 0 || offset > size_ || count > size_ - offset) return std::nullopt;
    std::string bytes(count, '\0');
    size_t done = 0;
    while (done < count) {
        const ssize_t got =
            pread(fd_, bytes.data() + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;  // an error, or the file was cut meanwhile
        done += static_cast<size_t>(got);
    }
    return bytes;
}
