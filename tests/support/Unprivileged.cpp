#include "support/Unprivileged.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "support/UnprivilegedAction.h"

extern char** environ;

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
    if (geteuid() == 0) HandOver(folder);
    std::vector<std::string> words = {"/proc/self/exe", UnprivilegedAction::kCommandLineFlag,
                                      action};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    // posix_spawn runs nothing of this program between the fork and the new
    // program, so no lock held by another thread is ever waited for.
    pid_t child = -1;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
