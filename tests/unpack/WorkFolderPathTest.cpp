/*
 * Checks how work folder paths are built and claimed. The formatter joins a folder, a name and a
 * 32-bit tick written as a signed decimal. The maker puts that path under Tindlework in the data
 * home and creates Tindlework and its parents, but not the path itself. The claimer creates the
 * first free name among the base and its numbered suffixes. The file-system tests run in a scratch
 * home whose folders are left to the program, so any folder found afterwards was made by the code
 * under test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <regex>
#include <string>

#include "support/FileBytes.h"
#include "support/QuotedText.h"
#include "support/ScratchHome.h"
#include "system/FileSystem.h"
#include "system/Places.h"
#include "unpack/WorkFolderPath.h"

namespace {

struct FormatCase {
    int32_t tick;
    std::string expected;
};

// gtest finds this overload, so a failing case prints its tick and its quoted expected path
// instead of raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << "{tick " << c.tick << ", expected " << QuotedText(c.expected) << "}";
}

class FormatWorkFolderPathTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatWorkFolderPathTest, WritesTheTickAsASignedDecimal) {
    EXPECT_EQ(FormatWorkFolderPath("/d/Tindlework", "tmpImageName", GetParam().tick),
              GetParam().expected);
}

// The cases cover zero, a small positive tick, both int32 extremes and a wrapped all-ones count,
// which must come out as -1 with its minus sign.
INSTANTIATE_TEST_SUITE_P(
    Ticks, FormatWorkFolderPathTest,
    ::testing::Values(FormatCase{5, "/d/Tindlework/tmpImageName5"},
                      FormatCase{0, "/d/Tindlework/tmpImageName0"},
                      FormatCase{INT32_MAX, "/d/Tindlework/tmpImageName2147483647"},
                      // After 24.8 days of uptime the tick count reads negative.
                      FormatCase{WrapTickCount(4294967295u), "/d/Tindlework/tmpImageName-1"},
                      FormatCase{INT32_MIN, "/d/Tindlework/tmpImageName-2147483648"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) {
        const int32_t tick = info.param.tick;
        // Test names allow no minus sign, so a negative tick is spelled TickMinus. The tick is
        // widened to int64 before negating so that INT32_MIN gives TickMinus2147483648 instead of
        // overflowing.
        return tick < 0 ? "TickMinus" + std::to_string(-int64_t{tick})
                        : "Tick" + std::to_string(tick);
    });

TEST(MakeWorkFolderPathTest, MakesTindleworkWithItsParentsButNotThePathItself) {
    ScratchHome home{ScratchHome::Folders::LeftToTheProgram};
    // None of new/account/data exists yet, so the maker has to create that whole chain.
    ScopedEnvironment dataHome("XDG_DATA_HOME", home / "new/account/data");
    const std::string path = MakeWorkFolderPath("tmpImageName");
    const std::string tindlework = home / "new/account/data/Tindlework";
    // The tick part may be negative, hence the optional minus in the pattern. The path is printed
    // on failure.
    EXPECT_TRUE(std::regex_match(path, std::regex(tindlework + "/tmpImageName-?[0-9]+"))) << path;
    EXPECT_TRUE(IsRealFolder(tindlework));
    EXPECT_FALSE(PathExists(path));
}

TEST(ClaimNewFolderTest, NamesTakenInTheSameMillisecondMoveOnToTheNextSuffix) {
    ScratchHome home{ScratchHome::Folders::LeftToTheProgram};
    const std::string base = home / "tmpImageName42";
    // A plain file holding the _3 name means the third claim, after the base and _2, has to move
    // on to _4.
    WriteFileBytes(home / "tmpImageName42_3", "a file takes a name as well");
    EXPECT_EQ(ClaimNewFolder(base), base);
    EXPECT_EQ(ClaimNewFolder(base), base + "_2");
    EXPECT_EQ(ClaimNewFolder(base), base + "_4");
    for (const char* suffix : {"", "_2", "_4"}) EXPECT_TRUE(IsRealFolder(base + suffix)) << suffix;
}

TEST(ClaimNewFolderTest, GivesTheBaseBackWhenNothingCanBeCreated) {
    ScratchHome home{ScratchHome::Folders::LeftToTheProgram};
    const std::string base = home / "no/such/parent/tmpImageName1";
    // Every attempt fails because the parents are missing, so the base comes back unchanged and no
    // parent folder is created.
    EXPECT_EQ(ClaimNewFolder(base), base);
    EXPECT_FALSE(PathExists(home / "no"));
}

}  // namespace
