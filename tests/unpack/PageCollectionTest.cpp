#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/QuotedText.h"
#include "support/TempFolder.h"
#include "unpack/PageCollection.h"

namespace {

namespace fs = std::filesystem;

struct NameCase {
    const char* label;
    std::string name;
    bool isPage;
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << "{name " << QuotedText(c.name) << ", isPage " << (c.isPage ? "true" : "false") << "}";
}

class IsPageNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(IsPageNameTest, LooksOnlyAtThePartAfterTheLastDot) {
    EXPECT_EQ(IsPageName(GetParam().name), GetParam().isPage) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, IsPageNameTest,
    ::testing::Values(
        NameCase{"Jpg", "a.jpg", true}, NameCase{"UpperCaseJpg", "PAGE01.JPG", true},
        NameCase{"CapitalisedJpeg", "page02.Jpeg", true}, NameCase{"MixedCaseJpeg", "x.jPeG", true},
        NameCase{"JpgAfterAnotherDot", "archive.tar.jpg", true},
        NameCase{"JpgAfterBytesBeyondAscii", "\xff\xfe.jpg", true},
        NameCase{"Jpe", "cover.jpe", false}, NameCase{"Png", "a.png", false},
        NameCase{"Gif", "a.gif", false}, NameCase{"PngAfterJpg", "a.jpg.png", false},
        NameCase{"Jpgx", "a.jpgx", false}, NameCase{"JpegAndASpace", "a.jpeg ", false},
        NameCase{"JpgWithoutADot", "jpg", false}, NameCase{"JpegWithoutADot", "jpeg", false},
        NameCase{"NothingAfterTheDot", "a.", false}, NameCase{"EmptyName", "", false},
        NameCase{"MacMetadata", "._page001.jpg", false},
        NameCase{"UnderscoreDotInside", "a._b.jpg", true},
        NameCase{"OneDotUnderscore", "._", false}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.label; });

class CollectPagesTest : public ::testing::Test {
  protected:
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
    CollectPages(pages, "");
    CollectPages(pages, Path("missing"));
    EXPECT_EQ(pages, PageList{"x"});
}

TEST_F(CollectPagesTest, FolderGivenWithATrailingSlashGivesCleanPaths) {
    File("a.jpg");
    PageList pages;
    CollectPages(pages, temp_.path() + "/");
    EXPECT_EQ(pages, PageList{Path("a.jpg")});
}

}  // namespace
