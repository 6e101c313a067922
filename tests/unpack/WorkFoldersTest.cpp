/*
 * Tests the list of work folders. Paths are remembered in order, repeats included. Deleting
 * removes each real folder with everything in it, as an ordinary user would, even where entries
 * have had their rights taken away. Links inside a folder are removed without touching what they
 * point to. A remembered path that is a link to a folder, the same link with a trailing slash, or
 * a plain file is left in place.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/EntryNames.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"
#include "support/UnprivilegedAction.h"
#include "system/FileSystem.h"
#include "unpack/WorkFolders.h"

namespace {

namespace fs = std::filesystem;

// Remembers the paths given, deletes them as the close does, and tells
// whether the list of work folders is still what was remembered.
const UnprivilegedAction kDeleteWorkFolders("delete-work-folders",
                                            [](const std::vector<std::string>& paths) {
                                                // This runs in the unprivileged child and reports
                                                // whether deleting changed the remembered list.
                                                WorkFolders folders;
                                                for (const std::string& path : paths)
                                                    folders.RememberWorkFolder(path);
                                                folders.DeleteWorkFolders();
                                                return folders.Paths() == paths;
                                            });

class WorkFoldersTest : public ::testing::Test {
  protected:
    // Path turns a relative name into a path inside the temp folder. File creates any missing
    // parents first and writes "page" unless other bytes are given.
    std::string Path(const std::string& relative) const { return temp_ / relative; }
    void File(const std::string& relative, const std::string& bytes = "page") {
        fs::create_directories(fs::path(Path(relative)).parent_path());
        WriteFileBytes(Path(relative), bytes);
    }

    TempFolder temp_;
};

TEST_F(WorkFoldersTest, RemembersEveryPathInOrderWithRepeats) {
    WorkFolders folders;
    // "/a" is remembered twice and both copies stay in the list.
    for (const char* path : {"/a", "/b", "/a"}) folders.RememberWorkFolder(path);
    EXPECT_EQ(folders.Paths(), (std::vector<std::string>{"/a", "/b", "/a"}));
}

TEST_F(WorkFoldersTest, DeletesEverythingInsideButNothingALinkPointsTo) {
    File("outside/keep.jpg", "keep");
    File("work1/page.jpg");
    // A name that is not valid UTF-8 must still be found and deleted.
    File("work1/\xff\xfe not utf8.jpg");
    File("work1/locked.jpg");
    File("work1/sealed/inner.jpg");
    File("work1/sealed/deeper/x.jpg");
    File("work1/readonly/r.jpg");
    File("work2/sub/p.jpg");
    // These are links to a folder and to a file outside, plus one inside a folder that is later
    // made read-only. Each link must go while outside/keep.jpg keeps its bytes.
    fs::create_directory_symlink(Path("outside"), Path("work1/link-out"));
    fs::create_symlink(Path("outside/keep.jpg"), Path("work1/link-file.jpg"));
    fs::create_directory_symlink(Path("outside"), Path("work1/readonly/link-out"));
    // Entries nobody may read, enter or change until their rights are restored.
    chmod(Path("work1/locked.jpg").c_str(), 0);
    // deeper is locked before sealed, because once sealed has mode 0 nothing below it can be
    // reached to change its mode.
    chmod(Path("work1/sealed/deeper").c_str(), 0);
    chmod(Path("work1/sealed").c_str(), 0);
    // Mode 0500 lets the owner list and enter readonly but not remove its entries, so write rights
    // must come back before link-out and r.jpg can go.
    chmod(Path("work1/readonly").c_str(), 0500);

    // Run as an ordinary user would: root could delete the locked entries
    // without giving itself the rights first.
    ASSERT_TRUE(RunUnprivileged(temp_.path(), "delete-work-folders",
                                {Path("work1"), Path("never-made"), Path("work2")}));

    // Only outside and its file remain. never-made was never created, yet work2, listed after it,
    // is gone too, so a missing path does not stop the rest.
    EXPECT_EQ(EntryNamesBelow(temp_.path()),
              (std::vector<std::string>{"outside", "outside/keep.jpg"}));
    EXPECT_EQ(ReadFileBytes(Path("outside/keep.jpg")), "keep");
}

TEST_F(WorkFoldersTest, ARememberedPathThatIsNotARealFolderIsLeftAlone) {
    File("outside/keep.jpg", "keep");
    File("plain-file", "file");
    fs::create_directory_symlink(Path("outside"), Path("link-to-folder"));
    WorkFolders folders;
    folders.RememberWorkFolder(Path("link-to-folder"));
    // With the trailing slash the path resolves through the link to outside, which must still be
    // left alone.
    folders.RememberWorkFolder(Path("link-to-folder/"));
    folders.RememberWorkFolder(Path("plain-file"));
    folders.DeleteWorkFolders();
    // The link itself, the plain file and the folder the link points to all survive.
    EXPECT_EQ(
        EntryNamesBelow(temp_.path()),
        (std::vector<std::string>{"link-to-folder", "outside", "outside/keep.jpg", "plain-file"}));
}

}  // namespace
