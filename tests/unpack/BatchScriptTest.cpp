/*
 * Checks the shell scripts through which the program runs its extractor. It covers the text
 * BatchScriptText builds, the quoting QuoteForShell gives, where WriteBatchFile puts each script,
 * and how RunBatchHidden runs a script and leaves none behind. The last test starts a script
 * through HiddenProcess and has the command report its own process and session. That shows the
 * script deleted its file and then replaced itself with the command.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <regex>
#include <string>

#include "support/FileBytes.h"
#include "support/QuotedText.h"
#include "support/ScratchHome.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"
#include "system/FileSystem.h"
#include "system/HiddenProcess.h"
#include "unpack/BatchScript.h"
#include "unpack/ExtractorRun.h"

namespace {

// Waits in slices as the program does, draining the child's output between
// the slices.
std::string RunToEnd(HiddenProcess& child) {
    std::string output;
    char buffer[4096];
    for (;;) {
        // Each slice of Wait(500) is followed by draining every byte ReadAvailable gives. The end
        // is checked before the drain, so output written just before the child ended is still
        // collected before returning.
        const bool ended = child.Wait(500) != HiddenProcess::WaitResult::TimedOut;
        while (size_t count = child.ReadAvailable(buffer, sizeof buffer))
            output.append(buffer, count);
        if (ended) return output;
    }
}

// Each path is single-quoted, with the output folder joined to -o. The script sets the locale,
// deletes its own file, then execs the command, with no newline after it.
TEST(BatchScriptTest, HoldsExactlyTheLocaleLineTheSelfDeleteAndTheCommandAsExec) {
    const std::string command =
        ExtractorCommand("/P/core/7z", "/A/Tindlework/tmpImageName5", "/D/b.cbz");
    EXPECT_EQ(command, "'/P/core/7z' x -o'/A/Tindlework/tmpImageName5' -spd -y '/D/b.cbz'");
    EXPECT_EQ(BatchScriptText(command, "/A/Tindlework/tindlerun7.sh"),
              "export LC_ALL=C.UTF-8\n"
              "\n"
              "rm -f -- '/A/Tindlework/tindlerun7.sh'\n"
              "\n"
              "exec '/P/core/7z' x -o'/A/Tindlework/tmpImageName5' -spd -y '/D/b.cbz'");
}

// An input text and the exact quoted form expected for it.
struct QuoteCase {
    const char* name;
    std::string text;
    std::string quoted;
};

// gtest prints a failing parameter through this, showing both strings through QuotedText.
void PrintTo(const QuoteCase& c, std::ostream* out) {
    *out << "{text " << QuotedText(c.text) << ", quoted " << QuotedText(c.quoted) << "}";
}

class QuoteForShellTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteForShellTest, LeavesNothingForTheShellToInterpret) {
    EXPECT_EQ(QuoteForShell(GetParam().text), GetParam().quoted);
}

// Inside single quotes the shell reads every byte literally, so only ' needs care: it closes the
// quote, adds an escaped quote and reopens. So it's becomes 'it'\''s', and two quotes give '' then
// '\'' twice then ''. Newlines and bytes beyond ASCII pass unchanged.
INSTANTIATE_TEST_SUITE_P(Texts, QuoteForShellTest,
                         ::testing::Values(QuoteCase{"Plain", "plain", "'plain'"},
                                           QuoteCase{"Empty", "", "''"},
                                           QuoteCase{"SingleQuote", "it's", "'it'\\''s'"},
                                           QuoteCase{"TwoSingleQuotes", "''", "''\\'''\\'''"},
                                           QuoteCase{"OtherShellSyntax", "$(x) `y` \"z\" \\ *\n",
                                                     "'$(x) `y` \"z\" \\ *\n'"},
                                           QuoteCase{"BytesBeyondAscii", "\xff\xfe \xe6\x97\xa5",
                                                     "'\xff\xfe \xe6\x97\xa5'"}),
                         [](const ::testing::TestParamInfo<QuoteCase>& info) {
                             return info.param.name;
                         });

// Two calls in quick succession must get distinct files, named tindlerun, an optional dash, digits
// and an optional _digits part. Each file holds the script text for its own path, so its rm line
// removes that very file.
TEST(WriteBatchFileTest, WritesANewScriptInTindleworkForEveryCall) {
    ScratchHome home{ScratchHome::Folders::LeftToTheProgram};
    const std::string first = WriteBatchFile("echo one");
    const std::string second = WriteBatchFile("echo two");
    ASSERT_NE(first, second) << "two scripts in one millisecond must not share a file";
    const std::regex name(home.DataFolder() + "/Tindlework/tindlerun-?[0-9]+(_[0-9]+)?\\.sh");
    for (const std::string& script : {first, second})
        EXPECT_TRUE(std::regex_match(script, name)) << script;
    EXPECT_EQ(ReadFileBytes(first), BatchScriptText("echo one", first));
    EXPECT_EQ(ReadFileBytes(second), BatchScriptText("echo two", second));
}

// XDG_DATA_HOME points beneath a regular file, so no Tindlework folder can be made there.
// WriteBatchFile then gives an empty path, and RunBatchHidden gives an empty optional.
TEST(WriteBatchFileTest, GivesAnEmptyPathWhenTheScriptCannotBeCreated) {
    ScratchHome home{ScratchHome::Folders::LeftToTheProgram};
    WriteFileBytes(home / "file", "");
    ScopedEnvironment dataHome("XDG_DATA_HOME", home / "file/data");
    EXPECT_EQ(WriteBatchFile("true"), "");
    EXPECT_FALSE(RunBatchHidden("true", [] { return true; }).has_value());
}

TEST(RunBatchHiddenTest, RunsTheCommandAndLeavesNoScriptBehind) {
    ScratchHome home{ScratchHome::Folders::LeftToTheProgram};
    const std::string marker = home / "ran";
    // The marker receives $LC_ALL as the command saw it, which shows the script's export took
    // effect.
    const std::string command = "printf '%s' \"$LC_ALL\" > " + QuoteForShell(marker);
    EXPECT_TRUE(RunBatchHidden(command, [] { return true; }).has_value());
    EXPECT_EQ(ReadFileBytes(marker), "C.UTF-8");
    EXPECT_EQ(ListFolder(home.DataFolder() + "/Tindlework").size(), 0u);
}

TEST(RunBatchHiddenTest, AFailingCommandStillCountsAsRunAndItsScriptIsDeleted) {
    ScratchHome home{ScratchHome::Folders::LeftToTheProgram};
    // A command that is no program fails at its exec, after the delete line.
    EXPECT_TRUE(RunBatchHidden("exit 9", [] { return true; }).has_value());
    EXPECT_TRUE(RunBatchHidden("/no/such/program", [] { return true; }).has_value());
    // A value means the command ran, not that it succeeded: exit 9 and a failed exec both count,
    // and both scripts are gone afterwards.
    EXPECT_EQ(ListFolder(home.DataFolder() + "/Tindlework").size(), 0u);
}

// The program the script runs must be the very child the program started (it
// leads the child's session), so that the child's end at the program's end
// is the extractor's end; and the script is gone before that program runs.
TEST(BatchScriptTest, ScriptDeletesItselfAndHandsItsProcessToTheCommand) {
    TempFolder temp;
    Watchdog watchdog("a batch script");
    const std::string script = temp / "script.sh";
    // Field 6 of /proc/<pid>/stat is the session id. The command prints its pid and that id, then
    // whether the script file still exists.
    const std::string report =
        "set -- $(cat /proc/$$/stat)\n"
        "echo \"$$ $6\"\n"
        "if [ -e " +
        QuoteForShell(script) + " ]; then echo present; else echo gone; fi\n";
    WriteFileBytes(script, BatchScriptText("/bin/sh -c " + QuoteForShell(report), script));
    HiddenProcess child;
    ASSERT_TRUE(child.Start(script));
    std::string output = RunToEnd(child);
    EXPECT_EQ(child.ExitStatus(), 0) << output;
    size_t blank = output.find(' ');
    size_t lineEnd = output.find('\n');
    ASSERT_TRUE(blank != std::string::npos && lineEnd != std::string::npos) << output;
    // An equal pid and session mean that the process HiddenProcess started leads its session and
    // is still the one running the command, since exec replaced the shell in place.
    EXPECT_EQ(output.substr(0, blank), output.substr(blank + 1, lineEnd - blank - 1))
        << "the command runs in the process the program started";
    // The file was already gone while the command ran, not only after it ended.
    EXPECT_EQ(output.substr(lineEnd + 1), "gone\n");
    EXPECT_FALSE(std::filesystem::exists(script));
}

}  // namespace
