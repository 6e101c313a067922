/*
 * Checks DesktopEntryText against the rule-based reader. For paths holding blanks, quotes, shell
 * characters, percents, newlines and non-ASCII text, Exec must split back into exactly the path
 * and %f, and TryExec must equal the path. The fixed keys are checked for one plain path. The text
 * must also equal the install template once it is filled through the same escaping helpers. Paths
 * an entry cannot hold must give nothing.
 */
#include <gtest/gtest.h>

#include "DesktopEntryEscapes.h"
#include "DesktopEntryText.h"
#include "shell/DesktopEntryReader.h"
#include "support/FileBytes.h"

namespace {

// name becomes the test's suffix, so it must be a valid gtest name.
struct ProgramPathCase {
    const char* name;
    std::string path;
};

class DesktopEntryExecTest : public testing::TestWithParam<ProgramPathCase> {};

// Whatever the program's path holds, a launcher that follows the rules gets
// it back as the first argument, with the file's field code as the second.
TEST_P(DesktopEntryExecTest, LauncherGetsTheProgramPathBack) {
    const std::string& path = GetParam().path;
    std::optional<std::string> entry = DesktopEntryText(path);
    ASSERT_TRUE(entry.has_value());
    std::map<std::string, std::string> keys = DesktopEntryKeys(*entry);

    // keys already has the string escapes undone, so ExecArguments sees Exec as a launcher does
    // after that first pass.
    std::optional<std::vector<std::string>> arguments = ExecArguments(keys["Exec"]);
    ASSERT_TRUE(arguments.has_value()) << keys["Exec"];
    EXPECT_EQ(*arguments, (std::vector<std::string>{path, "%f"})) << keys["Exec"];
    EXPECT_EQ(keys["TryExec"], path);
    // One key a line: nothing in the path may break the file's lines.
    EXPECT_EQ(std::count(entry->begin(), entry->end(), '\n'), 10);
}

// The Percent case needs %% in the entry so that 100%f comes back literally and is not read as a
// field code. NewlineAndTab must turn into escapes, or the line count below breaks.
INSTANTIATE_TEST_SUITE_P(
    Paths, DesktopEntryExecTest,
    testing::Values(ProgramPathCase{"Plain", "/usr/lib/panelvue/panelvue"},
                    ProgramPathCase{"Space", "/home/ann/My Programs/panelvue"},
                    ProgramPathCase{"DoubleQuote", "/opt/a\"b/panelvue"},
                    ProgramPathCase{"Dollar", "/opt/$HOME/panelvue"},
                    ProgramPathCase{"Backslash", "/opt/back\\slash/panelvue"},
                    ProgramPathCase{"Backtick", "/opt/`id`/panelvue"},
                    ProgramPathCase{"SingleQuote", "/home/ann/it's/panelvue"},
                    ProgramPathCase{"Percent", "/opt/100%f/panelvue"},
                    ProgramPathCase{"NewlineAndTab", "/opt/two\nlines\tand tab/panelvue"},
                    ProgramPathCase{"Everything", "/tmp/a \"b\" $c \\d `e` 'f' %g;h&i/panelvue"},
                    ProgramPathCase{"NonAscii", "/home/zoë/Bandes dessinées/panelvue"}),
    [](const testing::TestParamInfo<ProgramPathCase>& info) { return info.param.name; });

TEST(DesktopEntryTest, NamesTheProgramForComicArchives) {
    std::optional<std::string> entry = DesktopEntryText("/usr/lib/panelvue/panelvue");
    ASSERT_TRUE(entry.has_value());
    ASSERT_TRUE(entry->starts_with("[Desktop Entry]\n"));
    std::map<std::string, std::string> keys = DesktopEntryKeys(*entry);
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Name"], "Panelvue");
    EXPECT_EQ(keys["Comment"], "Comic File");
    EXPECT_EQ(keys["Icon"], "panelvue");
    EXPECT_EQ(keys["Categories"], "Graphics;Viewer;");
    EXPECT_EQ(keys["MimeType"], "application/vnd.comicbook+zip;application/x-cbz;");
    EXPECT_EQ(keys["Exec"], "/usr/lib/panelvue/panelvue %f");
    EXPECT_TRUE(HasPerUserMark(*entry));
}

// The entry an installed copy carries is made from a template at install
// time; but for the program's path and the per-user mark it is this one.
TEST(DesktopEntryTest, InstalledEntryHasTheSameLines) {
    const std::string program = "/opt/my \"comics\"/lib/panelvue/panelvue";
    std::string installed = ReadFileBytes(PANELVUE_DESKTOP_TEMPLATE);
    // 10 and 6 are the lengths of @TRY_EXEC@ and @EXEC@. TryExec gets only string escaping, while
    // Exec is quoted as an argument first and then string-escaped, matching the two passes a
    // reader undoes.
    installed.replace(installed.find("@TRY_EXEC@"), 10, EscapedStringValue(program));
    installed.replace(installed.find("@EXEC@"), 6, EscapedStringValue(QuotedExecArgument(program)));
    // The generated entry is the filled template with the per-user mark line appended.
    EXPECT_EQ(installed + std::string(kPerUserMark) + "\n", DesktopEntryText(program).value());
}

TEST(DesktopEntryTest, PathsAnEntryCannotHoldAreRefused) {
    EXPECT_FALSE(DesktopEntryText("/opt/latin1-\xe9/panelvue").has_value());
    // The explicit length 22 keeps the NUL inside the string; both this and the invalid UTF-8 byte
    // above must give nothing.
    EXPECT_FALSE(DesktopEntryText(std::string("/opt/nul\0byte/panelvue", 22)).has_value());
}

TEST(DesktopEntryTest, PerUserMarkCountsOnlyOnALineOfItsOwn) {
    // CRLF line ends still count. The mark inside another key's value, or with the value false,
    // does not.
    EXPECT_TRUE(HasPerUserMark("[Desktop Entry]\r\nX-Panelvue-Per-User=true\r\n"));
    EXPECT_FALSE(HasPerUserMark("[Desktop Entry]\nComment=X-Panelvue-Per-User=true\n"));
    EXPECT_FALSE(HasPerUserMark("[Desktop Entry]\nX-Panelvue-Per-User=false\n"));
}

}  // namespace
