#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/EntryNames.h"
#include "support/FileBytes.h"
#include "support/OpenFileLimit.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"
#include "support/UnprivilegedAction.h"
#include "support/Watchdog.h"
#include "system/FileSystem.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDepth = 10000;
constexpr int kLockedLevel = 9000;
// Far fewer files than the tree has levels, and than the desktop's usual 1024.
constexpr rlim_t kFewOpenFiles = 64;

bool WritePageAt(int folderFd, const char* name) {
    int fd = openat(folderFd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool written = write(fd, "page", 4) == 4;
    return close(fd) == 0 && written;
}

// What one level of the tree holds besides the next level.
bool FillLevel(int folderFd, int level, const std::string& outside) {
    bool ok = true;
    if (level == 1 || level == kDepth / 2 || level == kLockedLevel + 1 || level == kDepth)
        ok = ok && WritePageAt(folderFd, "page.jpg");
    // Side folders near the top and the bottom: the walk must come back up
    // past them and carry on with them.
    if (level == 2 || level == kDepth - 1) {
        ok = ok && mkdirat(folderFd, "side", 0700) == 0;
        int side = openat(folderFd, "side", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = ok && side >= 0 && WritePageAt(side, "page.jpg");
        if (side >= 0) close(side);
    }
    if (level == 3 || level == kDepth - 2)
        ok = ok && symlinkat(outside.c_str(), folderFd, "link-out") == 0;
    return ok;
}

// Makes `root` with a chain of kDepth folders "d" below it, each made through
// its parent's handle: the chain's full path is far longer than any path the
// system takes. The folder at kLockedLevel is left with no rights at all.
// True when every step worked.
bool BuildDeepTree(const std::string& root, const std::string& outside) {
    if (mkdir(root.c_str(), 0700) != 0) return false;
    int folder = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int locked = -1;
    bool ok = folder >= 0;
    for (int level = 1; ok && level <= kDepth; ++level) {
        ok = mkdirat(folder, "d", 0700) == 0;
        int next = ok ? openat(folder, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        if (folder != locked) close(folder);
        folder = next;
        if (level == kLockedLevel) locked = folder;
        ok = ok && folder >= 0 && FillLevel(folder, level, outside);
    }
    if (folder >= 0 && folder != locked) close(folder);
    if (locked >= 0) {
        ok = ok && fchmod(locked, 0) == 0;
        close(locked);
    }
    return ok;
}

// Arguments: the tree's root, the folder its links point to, and a mark
// left once the tree is built and the open-file limit lowered, just before
// the tree is deleted.
const UnprivilegedAction kBuildAndDeleteDeepTree(
    "build-and-delete-deep-tree", [](const std::vector<std::string>& arguments) {
        if (arguments.size() != 3 || !BuildDeepTree(arguments[0], arguments[1])) return false;
        OpenFileLimit limit(kFewOpenFiles);
        if (!limit.Lowered() || !WriteNewFile(arguments[2], "")) return false;
        DeleteFolderTree(arguments[0]);
        return true;
    });

TEST(DeepFolderTreeTest, TenThousandLevelsGoWithFewFilesOpenAndNoLinkFollowed) {
    TempFolder temp;
    const std::string root = temp / "deep";
    const std::string built = temp / "tree-built";
    fs::create_directory(temp / "outside");
    WriteFileBytes(temp / "outside/keep.jpg", "keep");

    Watchdog watchdog("building and deleting a deep tree");
    // As an ordinary user would: root could delete the locked folder without
    // giving itself the rights first.
    ASSERT_TRUE(
        RunUnprivileged(temp.path(), "build-and-delete-deep-tree", {root, temp / "outside", built}))
        << "the tree was not built, or the limit not lowered";
    EXPECT_FALSE(PathExists(root));
    EXPECT_EQ(EntryNamesBelow(temp.path()),
              (std::vector<std::string>{"outside", "outside/keep.jpg", "tree-built"}));
    EXPECT_EQ(ReadFileBytes(temp / "outside/keep.jpg"), "keep");
}

}  // namespace
