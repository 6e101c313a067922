#include "support/Unprivileged.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "support/ChildSanitizerReports.h"
#include "support/UnprivilegedAction.h"

namespace {

constexpr uid_t kNobody = 65534;

void HandOver(const std::string& folder) {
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
    std::vector<std::string> environment = reports.ChildEnvironment();
    std::vector<char*> childEnvironment;
    for (std::string& assignment : environment) childEnvironment.push_back(assignment.data());
    childEnvironment.push_back(nullptr);
    std::vector<std::string> words = {"/proc/self/exe", UnprivilegedAction::kCommandLineFlag,
                                      action};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // posix_spawn runs nothing of this program between the fork and the new
    // program, so no lock held by another thread is ever waited for.
    pid_t child = -1;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(),
                    childEnvironment.data()) != 0)
        return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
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
