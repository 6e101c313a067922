#include "system/HiddenProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <vector>

#include "system/ChildPipe.h"
#include "system/ChildSpawn.h"
#include "system/PollActingOnTermination.h"
#include "system/RunningGroups.h"

// The header keeps the child's id in a plain int, so that it needs no system header.
static_assert(sizeof(pid_t) == sizeof(int));

namespace {

// Without pidfds (kernels before 5.3) the end of the child is noticed by
// polling in slices this short.
constexpr int kFallbackSliceMs = 10;

int64_t MonotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

int StatusFromWait(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);  // as the shell reports it
    return -1;
}

int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
    // pidfd_open descriptors are always close-on-exec.
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

bool IsRegularFile(const std::string& path, int accessMode) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           access(path.c_str(), accessMode) == 0;
}

}  // namespace

HiddenProcess::~HiddenProcess() {
    Stop();
    CloseQuietly(pidFd_);
    CloseQuietly(outputFd_);
}

void HiddenProcess::Stop() {
    if (pid_ <= 0) return;
    // The child may sit at a question that will never be answered, and the
    // extractor ignores SIGTERM there, so its whole session is killed rather
    // than asked to end.
    kill(-pid_, SIGKILL);
    kill(pid_, SIGKILL);  // in case it has not made its session yet
    ReapIfEnded(true);
}

bool HiddenProcess::Start(const std::string& scriptPath) {
    // The shell would start and then complain; a missing script is a failed start.
    if (!IsRegularFile(scriptPath, R_OK)) return false;
    return Launch({"/bin/sh", scriptPath});
}

bool HiddenProcess::StartProgram(const std::vector<std::string>& arguments) {
    if (arguments.empty() || arguments[0].empty() || arguments[0][0] != '/' ||
        !IsRegularFile(arguments[0], X_OK))
        return false;
    return Launch(arguments);
}

bool HiddenProcess::Launch(const std::vector<std::string>& arguments) {
    if (pid_ > 0 || outputFd_ >= 0 || exitStatus_ != -1) return false;  // one run per object
    int output[2] = {-1, -1};
    int input[2] = {-1, -1};
    if (!MakePipe(output)) return false;
    if (!MakePipe(input)) {
        CloseQuietly(output[0]);
        CloseQuietly(output[1]);
        return false;
    }
    pid_t pid = SpawnChild(arguments, input[0], output[1]);
    // The child has its own copies now. Closing our write end of its input at
    // once is what gives it end-of-file instead of an endless wait; closing our
    // copy of its output's write end lets the pipe report its end.
    CloseQuietly(output[1]);
    CloseQuietly(input[0]);
    CloseQuietly(input[1]);
    if (pid <= 0) {
        CloseQuietly(output[0]);
        return false;
    }
    fcntl(output[0], F_SETFL, fcntl(output[0], F_GETFL) | O_NONBLOCK);
    pid_ = pid;
    RunningGroups::Remember(pid);
    outputFd_ = output[0];
    pidFd_ = OpenPidFd(pid);
    return true;
}

bool HiddenProcess::ReapIfEnded(bool block) {
    // Seen ended first and reaped only after it has left the record of
    // running groups: once reaped, its id may be given to another process.
    siginfo_t info{};
    int result;
    do {
        result = waitid(P_PID, static_cast<id_t>(pid_), &info,
                        WEXITED | WNOWAIT | (block ? 0 : WNOHANG));
    } while (result < 0 && errno == EINTR);
    if (result == 0 && info.si_pid == 0) return false;  // still running
    RunningGroups::Forget(pid_);
    int status = 0;
    pid_t reaped;
    do {
        reaped = waitpid(pid_, &status, 0);
    } while (reaped < 0 && errno == EINTR);
    // Either ended, or it cannot be waited for at all (someone else reaped it).
    exitStatus_ = reaped == pid_ ? StatusFromWait(status) : -1;
    pid_ = -1;
    CloseQuietly(pidFd_);
    return true;
}

HiddenProcess::WaitResult HiddenProcess::Wait(int milliseconds) {
    if (pid_ <= 0) return exitStatus_ >= 0 ? WaitResult::Ended : WaitResult::Failed;
    const int64_t deadline = MonotonicMilliseconds() + std::max(milliseconds, 0);
    for (;;) {
        if (ReapIfEnded(false)) return exitStatus_ >= 0 ? WaitResult::Ended : WaitResult::Failed;
        pollfd watched[2];
        nfds_t count = 0;
        int outputSlot = -1;
        int pidSlot = -1;
        if (outputFd_ >= 0) {
            outputSlot = static_cast<int>(count);
            watched[count++] = {outputFd_, POLLIN, 0};
        }
        if (pidFd_ >= 0) {
            pidSlot = static_cast<int>(count);
            watched[count++] = {pidFd_, POLLIN, 0};
        }
        int64_t remaining = deadline - MonotonicMilliseconds();
        if (remaining <= 0) return WaitResult::TimedOut;
        int slice = static_cast<int>(std::min<int64_t>(remaining, INT_MAX));
        if (pidFd_ < 0) slice = std::min(slice, kFallbackSliceMs);
        // The user-interface thread sits here while an archive is unpacked
        // and runs no event loop: a termination signal is acted on here.
        int ready = PollActingOnTermination(watched, count, slice);
        if (ready < 0 && errno != EINTR) return WaitResult::Failed;
        if (ready <= 0) continue;
        if (pidSlot >= 0 && watched[pidSlot].revents != 0) {
            ReapIfEnded(true);
            return exitStatus_ >= 0 ? WaitResult::Ended : WaitResult::Failed;
        }
        if (outputSlot >= 0) {
            short events = watched[outputSlot].revents;
            if (events & POLLIN) return WaitResult::TimedOut;  // output waits: let the caller drain
            // Every writer has closed the pipe and nothing is left in it:
            // stop watching it, or the wait would spin until the child ends.
            if (events & (POLLHUP | POLLERR | POLLNVAL)) CloseQuietly(outputFd_);
        }
    }
}

void HiddenProcess::EndAllRunning() {
    RunningGroups::EndAll();
}

size_t HiddenProcess::ReadAvailable(char* buffer, size_t size) {
    if (outputFd_ < 0 || size == 0) return 0;
    for (;;) {
        ssize_t count = read(outputFd_, buffer, size);
        if (count > 0) return static_cast<size_t>(count);
        if (count < 0 && errno == EINTR) continue;
        if (count == 0) CloseQuietly(outputFd_);  // every writer is gone
        return 0;
    }
}
