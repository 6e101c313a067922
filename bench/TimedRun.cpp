#include "TimedRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "BenchSupport.h"

extern char** environ;

namespace {

int ExitStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// Through the system call: the C library's declaration of it is not C++-ready here.
int OpenProcessDescriptor(pid_t pid) {
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

double Ms(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// Waits for the process and fills in its status and processor time.
void Reap(pid_t pid, TimedRun& run) {
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.status = ExitStatus(status);
    run.cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
}

}  // namespace

TimedRun RunTimed(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout) {
    if (arguments.empty()) throw std::invalid_argument("no program to run");
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int64_t startedAt = NowNs();
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + arguments[0]);

    // A process descriptor becomes readable the moment the process ends.
    const int pidFd = OpenProcessDescriptor(pid);
    if (pidFd < 0) {
        // A kernel without them: a blocking wait, which cannot be bounded.
        TimedRun run;
        Reap(pid, run);
        run.ms = static_cast<double>(NowNs() - startedAt) / 1e6;
        return run;
    }
    pollfd ended{pidFd, POLLIN, 0};
    int ready = 0;
    do {
        ready = poll(&ended, 1, static_cast<int>(timeout.count()));
    } while (ready < 0 && errno == EINTR);
    const int64_t endedAt = NowNs();
    close(pidFd);
    if (ready <= 0) {
        kill(pid, SIGKILL);
        TimedRun killed;
        Reap(pid, killed);
        throw std::runtime_error(arguments[0] + " did not end within " +
                                 std::to_string(timeout.count()) + " ms");
    }
    TimedRun run;
    Reap(pid, run);
    run.ms = static_cast<double>(endedAt - startedAt) / 1e6;
    return run;
}
