/*
 * Starts a program with posix_spawnp, with standard input on /dev/null and output and error on the
 * given descriptors or on /dev/null. It takes the start time on the steady clock and reaps the
 * program by polling waitpid without blocking. WaitForExit caches the status in exitStatus_, so
 * Stop and the destructor do nothing after an exit. Stop escalates from SIGTERM to SIGKILL.
 * InheritedEnvironment builds the whole environment the constructor takes from this process's own,
 * with chosen prefixes dropped.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "BenchSupport.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// WaitForExit sleeps this long between checks, so it can see an end up to about 2 ms late.
constexpr std::chrono::milliseconds kPollInterval{2};

// Standard output or error on `fd`, or on /dev/null when there is none.
void Redirect(posix_spawn_file_actions_t& actions, int fd, int target) {
    if (fd >= 0)
        posix_spawn_file_actions_adddup2(&actions, fd, target);
    else
        posix_spawn_file_actions_addopen(&actions, target, "/dev/null", O_WRONLY, 0);
}

int ExitStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // This follows the shell's convention: a kill by SIGKILL (9) gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment, int outputFd, int errorFd) {
    if (arguments.empty()) throw std::invalid_argument("no program to start");
    std::vector<char*> argv, envp;
    // The pointers borrow from the caller's strings, which outlive the spawn call below.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    for (const std::string& setting : environment)
        envp.push_back(const_cast<char*>(setting.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    Redirect(actions, outputFd, 1);
    Redirect(actions, errorFd, 2);
    // Everything is ready before the time is taken: from here on it is the
    // kernel's and the program's time.
    startedAt_ = NowNs();
    // posix_spawnp returns an error number instead of setting errno, and any nonzero one ends
    // construction with an exception.
    const int failed = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + arguments[0]);
    }
}

ChildProcess::~ChildProcess() {
    Stop();
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    // Even a zero timeout makes one non-blocking check before the deadline ends the loop.
    while (!exitStatus_ && pid_ > 0) {
        int status = 0;
        const pid_t result = waitpid(pid_, &status, WNOHANG);
        if (result == pid_) {
            exitStatus_ = ExitStatus(status);
        } else if (result < 0 && errno != EINTR) {
            exitStatus_ = -1;  // not ours to wait for any more
        } else {
            if (Clock::now() >= deadline) break;
            std::this_thread::sleep_for(kPollInterval);
        }
    }
    return exitStatus_;
}

void ChildProcess::Stop(std::chrono::milliseconds grace) {
    // Nothing is done for a process that never started or was already reaped; the zero timeout
    // makes this a single check.
    if (pid_ <= 0 || WaitForExit(std::chrono::milliseconds(0))) return;
    kill(pid_, SIGTERM);
    if (WaitForExit(grace)) return;
    kill(pid_, SIGKILL);
    // SIGKILL cannot be refused, so this waits as long as the kernel takes to end the process.
    while (!WaitForExit(std::chrono::seconds(1))) {
    }
}

std::vector<std::string> InheritedEnvironment(const std::vector<std::string>& dropped,
                                              const std::vector<std::string>& added) {
    std::vector<std::string> settings;
    // environ is walked in place up to its null entry, and each setting is compared with every
    // prefix, so "QT_LOGGING_" drops any variable whose name begins with it.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view setting = *entry;
        bool keep = true;
        for (const std::string& prefix : dropped)
            keep = keep && setting.substr(0, prefix.size()) != prefix;
        if (keep) settings.emplace_back(setting);
    }
    // The added settings come after the kept ones, in their given order.
    settings.insert(settings.end(), added.begin(), added.end());
    return settings;
}
