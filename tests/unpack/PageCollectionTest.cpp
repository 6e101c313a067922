/*
 * Checks how CollectPages fills a page list from a folder tree. It appends to what the list
 * already holds, visits subfolders before files, orders both naturally, and keeps only regular
 * files named .jpg or .jpeg in any case. It skips dot folders, "__MACOSX", "._" files and links.
 * Empty or missing folders and a trailing slash are handled cleanly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "unpack/PageCollection.h"

namespace {

namespace fs = std::filesystem;

class CollectPagesTest : public ::testing::Test {
  protected:
    // Creates the parent folders first so nested names like "sub2/inner/z.jpg" can be written in
    // one call.
    void File(const std::string& relative) {
        fs::create_directories(fs::path(temp_ / relative).parent_path());
        WriteFileBytes(temp_ / relative, "page");
    }
    void Folder(const std::string& relative) { fs::create_directories(temp_ / relative); }
    std::string Path(const std::string& relative) const { return temp_ / relative; }

    TempFolder temp_;
};

TEST_F(CollectPagesTest, WalksSubfoldersFirstInNaturalOrderAndTakesOnlyRealJpegFiles) {
    for (const char* name :
         {"b10.jpg", "b2.jpg", "B3.JPG", "a.Jpeg", "cover.jpe", "pic.png", "noext", "jpg",
          "sub10/x.jpg", "sub2/y.jpg", "sub2/inner/z.jpg", "sub2/inner/z.gif", ".git/hidden.jpg",
          "dir.jpg/w.jpg", "__MACOSX/._b2.jpg", "__MACOSX/sub2/._y.jpg", "._b10.jpg"})
        File(name);
    Folder("empty");
    // Links are never followed nor taken, even when they name a page or a folder.
    fs::create_symlink(Path("b2.jpg"), Path("link.jpg"));
    fs::create_directory_symlink(Path("sub2"), Path("linkdir"));
    fs::create_symlink(Path("missing.jpg"), Path("dangling.jpg"));

    PageList pages = {"kept from before"};
    CollectPages(pages, temp_.path());

    // "kept from before" stays first, which shows the call appends. "dir.jpg" is walked as a
    // folder, and sub2 comes before sub10. Inside sub2, its inner folder comes before y.jpg.
    const PageList expected = {
        "kept from before", Path("dir.jpg/w.jpg"), Path("sub2/inner/z.jpg"),
        Path("sub2/y.jpg"), Path("sub10/x.jpg"),   Path("a.Jpeg"),
        Path("b2.jpg"),     Path("B3.JPG"),        Path("b10.jpg"),
    };
    EXPECT_EQ(pages, expected);
}

TEST_F(CollectPagesTest, NamesThatAreNotUtf8AreCollectedAsTheirBytes) {
    File("\xff\xfe.jpg");
    PageList pages;
    CollectPages(pages, temp_.path());
    ASSERT_EQ(pages, PageList{Path("\xff\xfe.jpg")});
    EXPECT_EQ(ReadFileBytes(pages[0]), "page");
}

TEST_F(CollectPagesTest, EmptyOrMissingFolderAddsNothing) {
    File("a.jpg");
    PageList pages = {"x"};
    // An empty path and a missing folder must both add nothing, so the list still holds only its
    // existing entry.
    CollectPages(pages, "");
    CollectPages(pages, Path("missing"));
    EXPECT_EQ(pages, PageList{"x"});
}

TEST_F(CollectPagesTest, FolderGivenWithATrailingSlashGivesCleanPaths) {
    File("a.jpg");
    PageList pages;
    // The result must not contain a doubled slash such as "…//a.jpg".
    CollectPages(pages, temp_.path() + "/");
    EXPECT_EQ(pages, PageList{Path("a.jpg")});
}

}  // namespace
