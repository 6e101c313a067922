#include "system/FileAside.h"

#include <fcntl.h>
#include <stdio.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr int kSuffixAttempts = 1000;

std::string AsideName(const std::string& name) {
    time_t now = time(nullptr);
    tm local{};
    char stamp[32] = "00000000-000000";
    if (localtime_r(&now, &local) != nullptr)
        strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return name + ".unreadable-" + stamp;
}

// Renames without replacing: renameat2 where the file system has it, else a
// hard link (which fails on a taken name) followed by removing the old name.
// 1 when moved, 0 when `aside` is taken, -1 on any other failure.
int MoveWithoutReplacing(int folderFd, const std::string& name, const std::string& aside) {
    if (renameat2(folderFd, name.c_str(), folderFd, aside.c_str(), RENAME_NOREPLACE) == 0) return 1;
    if (errno == EEXIST) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    if (linkat(folderFd, name.c_str(), folderFd, aside.c_str(), 0) != 0)
        return errno == EEXIST ? 0 : -1;
    if (unlinkat(folderFd, name.c_str(), 0) == 0) return 1;
    unlinkat(folderFd, aside.c_str(), 0);
    return -1;
}

}  // namespace

bool SetFileAside(int folderFd, const std::string& name) {
    const std::string base = AsideName(name);
    for (int suffix = 0; suffix < kSuffixAttempts; ++suffix) {
        std::string aside = suffix == 0 ? base : base + "-" + std::to_string(suffix);
        int moved = MoveWithoutReplacing(folderFd, name, aside);
        if (moved != 0) return moved > 0;
    }
    return false;
}
