// The close registered for termination signals, in a small program that waits
// on a hidden child as the reader does while it unpacks.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/FileBytes.h"
#include "support/ProcessScan.h"
#include "support/TempFolder.h"
#include "support/Watchdog.h"

extern char** environ;

namespace {

TEST(TerminationCloseTest, RunsOnceForTheFirstSignalAndEndsTheProgramByIt) {
    Watchdog watchdog("the termination helper");
    TempFolder scratch;
    const std::string record = scratch / "record";
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    // The helper's sleeping child names the scratch folder as its working folder.
    posix_spawn_file_actions_addchdir_np(&actions, scratch.path().c_str());
    std::string program = PANELVUE_TERMINATION_HELPER;
    std::string argument = record;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t helper = -1;
    ASSERT_EQ(posix_spawn(&helper, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    char ready[6] = {};
    ssize_t count = read(ends[0], ready, 5);
    close(ends[0]);
    ASSERT_EQ(count, 5);
    ASSERT_EQ(std::string(ready), "ready");

    ASSERT_EQ(kill(helper, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(helper, &status, 0), helper);
    EXPECT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM) << "the program ends by the first signal";
    EXPECT_EQ(ReadFileBytes(record), "close 15\nclosed\n")
        << "the second signal must not start the close again";
    EXPECT_TRUE(WaitUntilNoProcessNames(scratch.path())) << "the sleeping child outlived it";
}

}  // namespace
