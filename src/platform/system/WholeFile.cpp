#include "system/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(count));
    }
    return true;
}

}  // namespace

bool WriteWholeFile(const std::string& path, std::string_view bytes, unsigned permissions) {
    // Not through a link, and without waiting on a pipe for a reader.
    constexpr int kFlags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    bool made = true;
    int fd = open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0600);
    if (fd < 0 && errno == EEXIST) {
        made = false;
        fd = open(path.c_str(), kFlags);
    }
    if (fd < 0) return false;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return false;
    }
    // fchmod, unlike the mode given to open, is not cut down by the umask.
    bool written =
        (!made || fchmod(fd, permissions) == 0) && ftruncate(fd, 0) == 0 && WriteAll(fd, bytes);
    // close can report a write-back error the writes did not.
    written = close(fd) == 0 && written;
    if (!written) unlink(path.c_str());
    return written;
}
