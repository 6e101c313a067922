/*
 * Runs commands through /bin/sh -c in one of two ways. RunShell shares all three streams and
 * returns only the exit status. ShellOutput uses RunForOutput with a ten-minute limit.
 */
#include "support/ShellCommand.h"

#include <sys/wait.h>

#include <chrono>

namespace {

// Far beyond any command a test runs: it guards against a hang, not slowness.
constexpr std::chrono::minutes kGenerousWait{10};

}  // namespace

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        // A quote ends the quoted run, is written escaped, and a new run begins: it's becomes
        // 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

int RunShell(const std::string& command) {
    ChildProcess shell(
        {"/bin/sh", "-c", command}, InheritedEnvironment(),
        {ChildProcess::kSameStream, ChildProcess::kSameStream, ChildProcess::kSameStream});
    shell.Wait();
    const int status = shell.WaitStatus().value_or(-1);
    // A signal or a status that could not be collected both give -1.
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

CommandRun ShellOutput(const std::string& command) {
    return RunForOutput({"/bin/sh", "-c", command}, kGenerousWait, ErrorOutput::Shown);
}
