// The close registered for termination signals, in a small program that waits
// on a hidden child as the reader does while it unpacks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "support/ChildProcess.h"
#include "support/FileBytes.h"
#include "support/ProcessScan.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"

namespace {

TEST(TerminationCloseTest, EndsTheProgramByTheFirstSignalAfterOneClose) {
    Watchdog watchdog("the termination helper");
    TempFolder scratch;
    const std::string record = scratch / "record";
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    // The helper's sleeping child names the scratch folder as its working folder.
    ChildProcess helper({PANELVUE_TERMINATION_HELPER, record}, InheritedEnvironment(),
                        {.output = ends[1], .error = ChildProcess::kSameStream}, scratch.path());
    close(ends[1]);
    std::string ready;
    while (ready.find('\n') == std::string::npos) {
        char chunk[16];
        const ssize_t count = read(ends[0], chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        ready.append(chunk, static_cast<size_t>(count));
    }
    close(ends[0]);
    ASSERT_EQ(ready, "ready\n");

    helper.Signal(SIGTERM);
    helper.Wait();
    const int status = helper.WaitStatus().value_or(-1);
    EXPECT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM) << "the program ends by the first signal";
    EXPECT_EQ(ReadFileBytes(record), "close 15\nclosed\n")
        << "the second signal must not start the close again";
    EXPECT_TRUE(WaitUntilNoProcessNames(scratch.path())) << "the sleeping child outlived it";
}

}  // namespace
