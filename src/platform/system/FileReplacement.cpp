#include "system/FileReplacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr int kNameAttempts = 100;

std::string TemporaryName(const std::string& name) {
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    uint8_t random[6];
    if (getrandom(random, sizeof random, GRND_NONBLOCK) != sizeof random) {
        // Early in boot the pool may not be ready: the clock and the process
        // id are enough to step past names in use, which O_EXCL catches.
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        uint64_t mixed = static_cast<uint64_t>(now.tv_nsec) * 2654435761u ^
                         static_cast<uint64_t>(getpid()) << 20;
        for (uint8_t& byte : random) {
            byte = static_cast<uint8_t>(mixed);
            mixed = mixed >> 8 | mixed << 56;
        }
    }
    std::string temporary = name + std::string(kTemporaryMark);
    for (uint8_t byte : random) temporary += kAlphabet[byte % (sizeof kAlphabet - 1)];
    return temporary;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t count = write(fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(count));
    }
    return true;
}

}  // namespace

namespace file_replacement {

bool Replace(int folderFd, const std::string& name, std::string_view bytes, mode_t permissions) {
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        temporary = TemporaryName(name);
        fd = openat(folderFd, temporary.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    // fchmod, unlike the mode given to openat, is not cut down by the umask:
    // the new file keeps exactly the rights the old one had.
    bool written = fchmod(fd, permissions) == 0 && WriteAll(fd, bytes) && fsync(fd) == 0;
    // close can report a write-back error the writes did not.
    written = close(fd) == 0 && written;
    if (!written || renameat(folderFd, temporary.c_str(), folderFd, name.c_str()) != 0) {
        unlinkat(folderFd, temporary.c_str(), 0);
        return false;
    }
    // The rename is done and seen by every reader; flushing the folder makes
    // it last through a power cut. Should the flush fail, the new file is in
    // place all the same, so the write still counts as made.
    fsync(folderFd);
    return true;
}

void RemoveLeftovers(int folderFd, const std::string& name) {
    int listingFd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listingFd < 0) return;
    DIR* listing = fdopendir(listingFd);
    if (listing == nullptr) {
        close(listingFd);
        return;
    }
    const std::string prefix = name + std::string(kTemporaryMark);
    std::vector<std::string> leftovers;
    while (dirent* entry = readdir(listing)) {
        std::string_view entryName = entry->d_name;
        if (entryName.starts_with(prefix)) leftovers.emplace_back(entryName);
    }
    closedir(listing);
    for (const std::string& leftover : leftovers) {
        struct stat info {};
        if (fstatat(folderFd, leftover.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode))
            unlinkat(folderFd, leftover.c_str(), 0);
    }
}

}  // namespace file_replacement
