// The page rule, and the two roads that follow it: the reader's pages
// collected from the unpacked folder, and the thumbnailer's cover chosen from
// the archive's names. The cover a file manager shows must be the page the
// reader opens on, whatever the archive holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/QuotedText.h"
#include "support/TempFolder.h"
#include "unpack/CoverChoice.h"
#include "unpack/PageCollection.h"
#include "unpack/PageRule.h"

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

// One entry of an archive, as its directory lists it.
struct Entry {
    std::string path;  // ending in "/" for a folder
    bool isEmpty = false;
    std::string linkTarget{};  // a symbolic link to this, when not empty
};

Entry Empty(const char* path) {
    return Entry{path, true, ""};
}

Entry Link(const char* path, const char* target) {
    return Entry{path, false, target};
}

struct BookCase {
    const char* label;
    // In the archive's order: a later entry of the same name unpacks over an
    // earlier one.
    std::vector<Entry> entries;
    // The entry both roads must start the book with; empty for a book with
    // no page.
    std::string pageOne;
};

void PrintTo(const BookCase& c, std::ostream* out) {
    *out << c.label;
}

class PageOneTest : public ::testing::TestWithParam<BookCase> {
  protected:
    // The folder as the extractor leaves it.
    void Unpack(const std::vector<Entry>& entries) {
        for (const Entry& entry : entries) {
            const fs::path path = fs::path(folder_.path()) / entry.path;
            if (entry.path.ends_with('/')) {
                fs::create_directories(path);
                continue;
            }
            fs::create_directories(path.parent_path());
            fs::remove(path);
            if (!entry.linkTarget.empty())
                fs::create_symlink(entry.linkTarget, path);
            else
                WriteFileBytes(path, entry.isEmpty ? "" : "page");
        }
    }

    // The reader's pages. Empty files are taken out, as the reader takes
    // them out after an unpack that left some behind: the cover never takes
    // one, there being no picture in it.
    PageList ReadersPages() const {
        PageList pages;
        CollectPages(pages, folder_.path());
        DropEmptyPages(pages);
        return pages;
    }

    std::string Unpacked(const std::string& entry) const { return folder_ / entry; }

    TempFolder folder_;
};

TEST_P(PageOneTest, TheCoverIsTheReadersFirstPage) {
    const BookCase& c = GetParam();
    Unpack(c.entries);
    const PageList pages = ReadersPages();
    std::vector<ArchiveName> names;
    for (const Entry& entry : c.entries)
        names.push_back(ArchiveName{entry.path, !entry.linkTarget.empty(), entry.isEmpty});
    const std::optional<size_t> cover = ChooseCover(names);

    if (c.pageOne.empty()) {
        EXPECT_EQ(pages, PageList{});
        EXPECT_FALSE(cover.has_value()) << names[*cover].path;
        return;
    }
    ASSERT_FALSE(pages.empty());
    ASSERT_TRUE(cover.has_value());
    EXPECT_EQ(Unpacked(names[*cover].path), pages[0]) << "the cover is not the reader's page 1";
    EXPECT_EQ(pages[0], Unpacked(c.pageOne));
    EXPECT_EQ(names[*cover].path, c.pageOne);
}

INSTANTIATE_TEST_SUITE_P(
    Books, PageOneTest,
    ::testing::Values(
        BookCase{"NaturalOrderNotByteOrder", {{"page10.jpg"}, {"page2.jpg"}}, "page2.jpg"},
        BookCase{"LeadingZerosDoNotCount", {{"p010.jpg"}, {"p9.jpg"}}, "p9.jpg"},
        BookCase{"UpperCaseJpeg", {{"b.jpg"}, {"A.JPEG"}}, "A.JPEG"},
        BookCase{"NamesEqualButForCaseByTheirBytes", {{"a.jpg"}, {"A.jpg"}}, "A.jpg"},
        BookCase{"OtherPicturesAreNoPages", {{"a.png"}, {"b.jpe"}, {"c.gif"}, {"d.jpg"}}, "d.jpg"},
        BookCase{"MacMetadataLeftOut",
                 {{"__MACOSX/"}, {"__MACOSX/a.jpg"}, {"__MACOSX/._a.jpg"}, {"._a.jpg"}, {"a.jpg"}},
                 "a.jpg"},
        BookCase{"DotFoldersLeftOut", {{".thumbnails/a.jpg"}, {".git/x.jpg"}, {"b.jpg"}}, "b.jpg"},
        BookCase{"DotFilesAreTaken", {{"b.jpg"}, {".cover.jpg"}}, ".cover.jpg"},
        BookCase{"SubfoldersBeforeFiles", {{"a.jpg"}, {"z/b.jpg"}}, "z/b.jpg"},
        BookCase{"FoldersInNaturalOrder", {{"ch10/a.jpg"}, {"ch9/b.jpg"}}, "ch9/b.jpg"},
        BookCase{"NestedSubfolders",
                 {{"book/b.jpg"}, {"book/ch10/p0.jpg"}, {"book/ch2/p1.jpg"}, {"book/ch2/x/y.jpg"}},
                 "book/ch2/x/y.jpg"},
        BookCase{"FoldersLeftOutDeepDown",
                 {{"book/__MACOSX/a.jpg"}, {"book/.cache/b.jpg"}, {"book/z.jpg"}},
                 "book/z.jpg"},
        BookCase{"FoldersWithoutPagesPassedOver",
                 {{"a/"}, {"b/notes.txt"}, {"c/d/"}, {"e.jpeg"}},
                 "e.jpeg"},
        BookCase{"FolderNamedLikeAPage", {{"a.jpg"}, {"dir.jpg/w.jpg"}}, "dir.jpg/w.jpg"},
        BookCase{"NameBeyondAscii", {{"\xff.jpg"}, {"z.jpg"}}, "z.jpg"},
        BookCase{"EmptyFileNotTaken", {Empty("a.jpg"), {"b.jpg"}}, "b.jpg"},
        BookCase{"LinkNotTaken", {Link("a.jpg", "c.jpg"), {"c.jpg"}}, "c.jpg"},
        BookCase{"NameTwiceTheLaterEmpty", {{"a.jpg"}, {"b.jpg"}, Empty("a.jpg")}, "b.jpg"},
        BookCase{"NameTwiceTheLaterAPage", {Empty("a.jpg"), {"b.jpg"}, {"a.jpg"}}, "a.jpg"},
        BookCase{"NoPages", {{"readme.txt"}, {"a/"}, {".git/p.jpg"}}, ""}),
    [](const ::testing::TestParamInfo<BookCase>& info) { return info.param.label; });

}  // namespace
