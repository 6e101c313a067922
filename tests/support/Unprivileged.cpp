/*
 * Starts the test program afresh as a child that runs one registered action. When this process is
 * root, it first hands the folder to kNobody. The child shares this process's streams and takes
 * its environment from ChildSanitizerReports made for the user it runs as. Only a normal exit with
 * status 0 counts as success; any other end is reported on standard error.
 */
#include "support/Unprivileged.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "support/ChildProcess.h"
#include "support/ChildSanitizerReports.h"
#include "support/UnprivilegedAction.h"

namespace {

constexpr uid_t kNobody = 65534;

void HandOver(const std::string& folder) {
    // lchown changes links themselves rather than their targets. Errors are ignored, so one entry
    // that cannot be changed does not stop the rest.
    lchown(folder.c_str(), kNobody, kNobody);
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        lchown(it->path().c_str(), kNobody, kNobody);
}

}  // namespace

bool RunUnprivileged(const std::string& folder, const std::string& action,
                     const std::vector<std::string>& arguments) {
    const bool dropsRoot = geteuid() == 0;
    if (dropsRoot) HandOver(folder);
    const ChildSanitizerReports reports(dropsRoot ? kNobody : geteuid());
    // /proc/self/exe is this very program, so the child is the same test binary, given the action
    // flag, then the action's name and its arguments.
    std::vector<std::string> words = {"/proc/self/exe", UnprivilegedAction::kCommandLineFlag,
                                      action};
    words.insert(words.end(), arguments.begin(), arguments.end());
    int status = -1;
    try {
        ChildProcess run(
            words, reports.ChildEnvironment(),
            {ChildProcess::kSameStream, ChildProcess::kSameStream, ChildProcess::kSameStream});
        run.Wait();
        status = run.WaitStatus().value_or(-1);
    } catch (const std::runtime_error&) {
        // A child that could not be started counts as a failed action.
        return false;
    }
    if (status == -1) return false;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    // Said here because the test only sees false: where a sanitizer ended the
    // child, its report has joined the run's others.
    if (WIFEXITED(status))
        std::fprintf(stderr, "the action %s ended with exit status %d\n", action.c_str(),
                     WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
        std::fprintf(stderr, "the action %s was ended by signal %d\n", action.c_str(),
                     WTERMSIG(status));
    return false;
}
