/*
 * Tests ChooseCover, which takes an archive's entry names and returns the index of the page a
 * reader shows first, or none. The cases cover the order (natural, blind to letter case,
 * subfolders before a folder's own files), which entries count as pages, and how a later entry
 * with the same normalized path replaces an earlier one. A last test bounds the memory that deeply
 * nested names may cost.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/ResidentPeak.h"
#include "unpack/CoverChoice.h"

namespace {

struct CoverCase {
    const char* label;
    std::vector<ArchiveName> names;
    // The path of the entry chosen; empty when none may be.
    std::string cover;
};

void PrintTo(const CoverCase& c, std::ostream* out) {
    *out << c.label;
}

class CoverChoiceTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoverChoiceTest, ChoosesWhatTheReaderShowsFirst) {
    const CoverCase& c = GetParam();
    std::optional<size_t> chosen = ChooseCover(c.names);
    if (c.cover.empty()) {
        // The message dereferences chosen, but gtest builds it only when the check fails, and then
        // chosen holds a value.
        EXPECT_FALSE(chosen.has_value()) << c.names[*chosen].path;
        return;
    }
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(c.names[*chosen].path, c.cover);
}

// Sets the second flag, which the LinksNotTaken case relies on to mark a link.
ArchiveName Link(const char* path) {
    return ArchiveName{path, true, false};
}

// Sets the third flag, which the EmptyFilesNotTaken case relies on to mark an empty file.
ArchiveName Empty(const char* path) {
    return ArchiveName{path, false, true};
}

INSTANTIATE_TEST_SUITE_P(
    Names, CoverChoiceTest,
    ::testing::Values(
        CoverCase{"NaturalOrderNotByteOrder", {{"page10.jpg"}, {"page2.jpg"}}, "page2.jpg"},
        CoverCase{"LetterCaseIgnored", {{"b.jpg"}, {"A.JPG"}}, "A.JPG"},
        CoverCase{"SubfoldersBeforeFiles", {{"a.jpg"}, {"z/b.jpg"}}, "z/b.jpg"},
        CoverCase{"FoldersInNaturalOrder", {{"ch10/a.jpg"}, {"ch9/b.jpg"}}, "ch9/b.jpg"},
        CoverCase{"EmptyFolderSkipped", {{"a/"}, {"b/c.jpg"}}, "b/c.jpg"},
        CoverCase{"FolderWithoutPagesSkipped", {{"a/notes.txt"}, {"b.jpeg"}}, "b.jpeg"},
        CoverCase{
            "MacMetadataLeftOut", {{"__MACOSX/._p1.jpg"}, {"._p0.jpg"}, {"p1.jpg"}}, "p1.jpg"},
        CoverCase{"DotFoldersLeftOut", {{".thumbs/a.jpg"}, {"b.jpg"}}, "b.jpg"},
        CoverCase{"OtherPicturesAreNoPages", {{"a.png"}, {"b.jpe"}, {"c.jpg"}}, "c.jpg"},
        CoverCase{"LinksNotTaken", {Link("a.jpg"), {"b.jpg"}}, "b.jpg"},
        CoverCase{"EmptyFilesNotTaken", {Empty("a.jpg"), {"b.jpg"}}, "b.jpg"},
        CoverCase{"LaterEntryOfTheSameNameWins", {{"a.jpg"}, {"b.jpg"}, Empty("a.jpg")}, "b.jpg"},
        CoverCase{"ClimbingPartsStayInside", {{"../../z.jpg"}, {"./y/a.jpg"}}, "./y/a.jpg"},
        CoverCase{"DeeperSubfolderBeforeItsParentsFiles",
                  {{"a/b.jpg"}, {"a/c/d/e.jpg"}, {"a/c/a.jpg"}},
                  "a/c/d/e.jpg"},
        CoverCase{"FolderBeforeAFileOfTheSameName", {{"a.jpg"}, {"a.jpg/b.jpg"}}, "a.jpg/b.jpg"},
        CoverCase{"FolderLeftOutDeepDown",
                  {{"book/.cache/a.jpg"}, {"book/__MACOSX/b.jpg"}, {"book/z.jpg"}},
                  "book/z.jpg"},
        CoverCase{
            "SameFileUnderAnotherSpelling", {{"a/p.jpg"}, {"q.jpg"}, Empty("./a//p.jpg")}, "q.jpg"},
        CoverCase{"LaterPageOfTheSameFileIsTheOneRead", {{"x/p.jpg"}, {"x/./p.jpg"}}, "x/./p.jpg"},
        CoverCase{"NoPages", {{"readme.txt"}, {"a/"}}, ""}, CoverCase{"NoNames", {}, ""}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return info.param.label; });

// Every name a tree of its own, thousands of one-letter folders deep: 6 MB
// of names that spell three million folders. The choice must cost memory in
// proportion to the names' bytes, not to the folders they spell, or a
// comic's directory becomes a way to make a file manager's thumbnailer take
// gigabytes.
TEST(CoverChoiceCostTest, DeepFolderNamesCostNoMoreThanTheirBytes) {
    constexpr int kTrees = 200;
    // 200 paths of 16000 "a/" levels each, about 32 KB per path and 6.4 MB in all, spelling 3.2
    // million folders.
    constexpr int kDepth = 16'000;
    constexpr int64_t kMiB = int64_t{1} << 20;
    std::string folders;
    for (int level = 0; level < kDepth; ++level) folders += "a/";
    std::vector<ArchiveName> names;
    // Trees are pushed from 199 down to 0, so folder 0, first in natural order, holds the last
    // name, at index names.size() - 1.
    for (int tree = kTrees; tree-- > 0;)
        names.push_back(ArchiveName{std::to_string(tree) + "/" + folders + "p.jpg"});

    const ResidentPeak peak;
    // Without a peak reset, growth could not be told apart from earlier use, so the test is
    // skipped.
    if (!peak.Started()) GTEST_SKIP() << "the system does not let the memory's peak be reset";
    const std::optional<size_t> cover = ChooseCover(names);
    ASSERT_TRUE(cover.has_value());
    EXPECT_EQ(*cover, names.size() - 1) << names[*cover].path.substr(0, 8);
    // 64 MiB is about ten times the names' 6.4 MB of bytes.
    EXPECT_LT(peak.Growth(), 64 * kMiB) << "peak " << peak.Growth() / kMiB << " MiB";
}

}  // namespace
