#include "system/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace {

// A write holds the lock for milliseconds. A holder that keeps it for this
// long is no copy of ours at work, and waiting on would hang the program.
constexpr int64_t kGiveUpAfterNanoseconds = 10'000'000'000;
constexpr long kPollNanoseconds = 1'000'000;

int64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace

FolderLock::FolderLock(const std::string& folder) {
    folderFd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0) return;
    // Polled rather than waited for in the kernel, which has no time limit.
    const int64_t start = MonotonicNanoseconds();
    for (;;) {
        if (flock(folderFd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) return;
        if (MonotonicNanoseconds() - start > kGiveUpAfterNanoseconds) return;
        timespec pause{0, kPollNanoseconds};
        nanosleep(&pause, nullptr);
    }
}

FolderLock::~FolderLock() {
    // Closing the only descriptor of the open folder releases the lock.
    if (folderFd_ >= 0) close(folderFd_);
}
