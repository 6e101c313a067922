/*
 * Checks how UserDataFolder resolves XDG_DATA_HOME against HOME, how SharedDataFolders reads
 * XDG_DATA_DIRS, how WrapTickCount folds a 64-bit millisecond count into a signed 32-bit tick, and
 * which PATH entries FindProgramOnPath searches. Each test sets the variables it reads through
 * ScopedEnvironment objects local to its body, and std::nullopt stands for an unset variable. The
 * parameterised suites take their test names from a label or value in each case.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/QuotedText.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnvironment.h"
#include "system/Places.h"

namespace {

struct DataFolderCase {
    const char* label;
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::string expected;
};

// An environment variable's value in quotes, or "unset".
std::string VariableText(const std::optional<std::string>& value) {
    // The quotes tell an empty value apart from an unset one: "" against unset.
    return value ? QuotedText(*value) : "unset";
}

// Prints both variables, so a failing case shows the environment it ran in.
void PrintTo(const DataFolderCase& c, std::ostream* out) {
    *out << "{XDG_DATA_HOME " << VariableText(c.dataHome) << ", HOME " << VariableText(c.home)
         << ", expected " << QuotedText(c.expected) << "}";
}

class UserDataFolderTest : public ::testing::TestWithParam<DataFolderCase> {};

TEST_P(UserDataFolderTest, FollowsTheXdgRules) {
    ScopedEnvironment dataHome("XDG_DATA_HOME", GetParam().dataHome);
    ScopedEnvironment home("HOME", GetParam().home);
    EXPECT_EQ(UserDataFolder(), GetParam().expected);
}

// Trailing slashes are trimmed ("/x/data//" gives "/x/data"), a HOME of "/home/u/" gives no
// doubled slash, and a HOME of "/" gives "/.local/share", not "//.local/share".
INSTANTIATE_TEST_SUITE_P(
    Environments, UserDataFolderTest,
    ::testing::Values(DataFolderCase{"absolute", "/x/data", "/home/u", "/x/data"},
                      DataFolderCase{"trailing_slashes", "/x/data//", "/home/u", "/x/data"},
                      // A relative $XDG_DATA_HOME is invalid and ignored.
                      DataFolderCase{"relative", "x/data", "/home/u", "/home/u/.local/share"},
                      DataFolderCase{"empty", "", "/home/u", "/home/u/.local/share"},
                      DataFolderCase{"unset", std::nullopt, "/home/u/", "/home/u/.local/share"},
                      DataFolderCase{"home_is_root", std::nullopt, "/", "/.local/share"}),
    [](const ::testing::TestParamInfo<DataFolderCase>& info) { return info.param.label; });

TEST(UserDataFolderWithoutHome, FallsBackToTheUserDatabase) {
    ScopedEnvironment dataHome("XDG_DATA_HOME", std::nullopt);
    ScopedEnvironment home("HOME", std::nullopt);
    // Only the shape is checked: an absolute path ending in .local/share, since the home folder
    // depends on the account running the tests.
    std::string folder = UserDataFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_TRUE(folder.ends_with("/.local/share")) << folder;
}

struct TickCase {
    uint64_t milliseconds;
    int32_t tick;
};

void PrintTo(const TickCase& c, std::ostream* out) {
    *out << "{milliseconds " << c.milliseconds << ", tick " << c.tick << "}";
}

class WrapTickCountTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(WrapTickCountTest, KeepsTheLow32BitsAsASignedNumber) {
    EXPECT_EQ(WrapTickCount(GetParam().milliseconds), GetParam().tick);
}

// 2147483648 is 2^31 and wraps to INT32_MIN; 4294967296 is 2^32 and wraps to 0; 4294967301 is 2^32
// + 5 and gives 5.
INSTANTIATE_TEST_SUITE_P(Counts, WrapTickCountTest,
                         ::testing::Values(TickCase{0, 0}, TickCase{5, 5},
                                           TickCase{2147483647u, INT32_MAX},
                                           TickCase{2147483648u, INT32_MIN},
                                           TickCase{4294967295u, -1}, TickCase{4294967296u, 0},
                                           TickCase{4294967301u, 5}),
                         [](const ::testing::TestParamInfo<TickCase>& info) {
                             // The names are digits followed by ms, such as 5ms, which makes them
                             // valid test names.
                             return std::to_string(info.param.milliseconds) + "ms";
                         });

struct SharedFoldersCase {
    const char* label;
    std::optional<std::string> dataDirs;
    std::vector<std::string> expected;
};

class SharedDataFoldersTest : public ::testing::TestWithParam<SharedFoldersCase> {};

// Unset or empty means the desktop's default; relative entries are not folders
// the desktop would read, and trailing slashes do not make another folder.
TEST_P(SharedDataFoldersTest, FollowsTheDesktopsRules) {
    ScopedEnvironment dataDirs("XDG_DATA_DIRS", GetParam().dataDirs);
    EXPECT_EQ(SharedDataFolders(), GetParam().expected);
}

// "share::/usr/share:" splits on colons into "share", "", "/usr/share" and "", and only the
// absolute, non-empty entry is kept.
INSTANTIATE_TEST_SUITE_P(
    Lists, SharedDataFoldersTest,
    ::testing::Values(
        SharedFoldersCase{"Unset", std::nullopt, {"/usr/local/share", "/usr/share"}},
        SharedFoldersCase{"Empty", "", {"/usr/local/share", "/usr/share"}},
        SharedFoldersCase{"Several", "/opt/x/share/:/usr/share//", {"/opt/x/share", "/usr/share"}},
        SharedFoldersCase{"RelativeAndEmptyEntriesDropped", "share::/usr/share:", {"/usr/share"}}),
    [](const ::testing::TestParamInfo<SharedFoldersCase>& info) { return info.param.label; });

TEST(FindProgramOnPathTest, FindsOnlyExecutableFilesInAbsoluteFolders) {
    // The test binary's own absolute path, so the search has a real executable in a known folder.
    std::filesystem::path here = std::filesystem::read_symlink("/proc/self/exe");
    const std::string folder = here.parent_path().string();
    const std::string name = here.filename().string();
    {
        // The folder is listed with a trailing slash, yet the result joins it with exactly one
        // slash.
        ScopedEnvironment path("PATH", "/nonexistent:" + folder + "/");
        EXPECT_EQ(FindProgramOnPath(name), folder + "/" + name);
        // A folder is no program, however it is named.
        EXPECT_EQ(FindProgramOnPath("core"), "");
    }
    ScopedEnvironment relative("PATH", ".");
    ScopedCurrentFolder inside(folder);
    // With PATH set to "." and the current folder holding the binary, the empty result shows that
    // a relative entry is never searched.
    EXPECT_EQ(FindProgramOnPath(name), "");
}

}  // namespace
