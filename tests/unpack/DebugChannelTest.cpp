/*
 * Checks what an unpacking batch run writes to the "panelvue" logging channel: a child's output
 * arrives whole and in order in chunks of at most 4096 bytes, a run that cannot start logs one
 * message, and nothing is logged unless the channel's debug level is turned on. Each test gets a
 * fresh scratch home and a log that collects the channel's messages for the test's lifetime.
 */
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <string>
#include <vector>

#include "support/CategoryLog.h"
#include "support/FileBytes.h"
#include "support/ScratchHome.h"
#include "unpack/BatchScript.h"
#include "unpack/ExtractorRun.h"

namespace {

// Catches what reaches the "panelvue" channel while the object lives.
class DebugChannelTest : public ::testing::Test {
  protected:
    // Sets the process-wide filter rules, so it must run before the batch run whose output is to
    // be caught.
    static void TurnOn() { QLoggingCategory::setFilterRules("panelvue.debug=true"); }
    const std::vector<std::string>& Messages() const { return log_.messages(); }

    ScratchHome home_{ScratchHome::Folders::LeftToTheProgram};
    CategoryLog log_{"panelvue"};
};

// 10000 lines of "123456789\n" make 10000 × 10 = 100000 bytes.
TEST_F(DebugChannelTest, ChildOutputArrivesWholeInChunksOfAtMost4096Bytes) {
    TurnOn();
    // 100 000 bytes: several pipe fills and many chunks.
    // The script runs its command with exec: a loop needs a shell of its own.
    const std::string command =
        "/bin/sh -c " +
        QuoteForShell("i=0; while [ $i -lt 10000 ]; do echo 123456789; i=$((i+1)); done");
    ASSERT_TRUE(RunBatchHidden(command, [] { return true; }).has_value());
    std::string joined;
    for (const std::string& message : Messages()) {
        // Each message is checked on its own, and the joined text only shows that no byte was
        // lost, added or reordered.
        EXPECT_LE(message.size(), 4096u);
        joined += message;
    }
    std::string expected;
    for (int i = 0; i < 10000; ++i) expected += "123456789\n";
    // The sizes are compared first so that a mismatch is reported briefly; the content check uses
    // == because EXPECT_EQ would print both 100000-byte strings on failure.
    ASSERT_EQ(joined.size(), expected.size());
    EXPECT_TRUE(joined == expected) << "the output arrived changed or out of order";
}

TEST_F(DebugChannelTest, AFailedStartIsReported) {
    TurnOn();
    // The data folder is set below a plain file, so nothing can be created there and the run
    // cannot start.
    WriteFileBytes(home_ / "file", "");
    ScopedEnvironment dataHome("XDG_DATA_HOME", home_ / "file/data");
    EXPECT_FALSE(RunBatchHidden("true", [] { return true; }).has_value());
    EXPECT_EQ(Messages(), std::vector<std::string>{"CreateProcess"});
}

TEST_F(DebugChannelTest, IsSilentUnlessTurnedOn) {
    // TurnOn is not called here, so even a run that succeeds and prints must leave the log empty.
    ASSERT_TRUE(RunBatchHidden("echo something", [] { return true; }).has_value());
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

}  // namespace
