#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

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
        EXPECT_FALSE(chosen.has_value()) << c.names[*chosen].path;
        return;
    }
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(c.names[*chosen].path, c.cover);
}

ArchiveName Link(const char* path) {
    return ArchiveName{path, true, false};
}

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
        CoverCase{"NoPages", {{"readme.txt"}, {"a/"}}, ""}, CoverCase{"NoNames", {}, ""}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return info.param.label; });

}  // namespace
