/*
 * Starts a program with posix_spawnp and follows it to its end. The constructor puts the three
 * standard streams, the working folder and the signal state into spawn actions and attributes,
 * then opens a process descriptor where the kernel has one. Reap is the only caller of wait4: it
 * caches the wait status, end time, processor time and peak memory, and the other methods consult
 * that cache so a reaped pid is not waited for or signalled again. The destructor calls Stop:
 * SIGTERM, then SIGKILL after the grace time.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Where no process descriptor can be had (an old kernel): how often the end
// is looked for.
constexpr std::chrono::milliseconds kPollInterval{2};

int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// kNullStream opens /dev/null on the target in the child; kSameStream adds no action, so the child
// keeps this process's descriptor; any other number is dup2'd onto the target.
void Connect(posix_spawn_file_actions_t& actions, int stream, int target, int openFlags) {
    if (stream == ChildProcess::kNullStream)
        posix_spawn_file_actions_addopen(&actions, target, "/dev/null", openFlags, 0);
    else if (stream != ChildProcess::kSameStream)
        posix_spawn_file_actions_adddup2(&actions, stream, target);
}

// 1 s and 500 us give 1000.5 ms.
double Ms(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// The pointers point into `words`, which must outlive the posix_spawnp call; the trailing null
// ends the array as exec expects.
std::vector<char*> NullEnded(const std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (const std::string& word : words) pointers.push_back(const_cast<char*>(word.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

// A child ended by SIGKILL (9) gives 137.
int ExitStatusOf(int waitStatus) {
    if (waitStatus == -1) return -1;  // none to be had
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
    return -1;
}

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment, Streams streams,
                           const std::string& folder) {
    if (arguments.empty()) throw std::invalid_argument("no program to start");
    std::vector<char*> argv = NullEnded(arguments);
    std::vector<char*> envp = NullEnded(environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    Connect(actions, streams.input, STDIN_FILENO, O_RDONLY);
    Connect(actions, streams.output, STDOUT_FILENO, O_WRONLY);
    Connect(actions, streams.error, STDERR_FILENO, O_WRONLY);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    // The mask is set while the set is still empty, so nothing is blocked. The same set is then
    // filled for the default-action list; each attribute call stores its own copy, which is why
    // this order works.
    posix_spawnattr_setsigmask(&attributes, &signals);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals, signal);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // Everything is ready before the time is taken: from here on it is the
    // kernel's and the program's time.
    startedAt_ = NowNs();
    const int failed =
        posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        pid_ = -1;
        throw std::runtime_error("cannot start " + arguments[0]);
    }
    // Through the system call: the C library's declaration of it is not
    // C++-ready here.
    endDescriptor_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
}

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment)
    : ChildProcess(arguments, environment, Streams{}) {}

ChildProcess::~ChildProcess() {
    Stop();
    if (endDescriptor_ >= 0) close(endDescriptor_);
}

bool ChildProcess::Reap(bool blocking) {
    // The status is cached because a second wait4 for the same pid would fail.
    if (waitStatus_) return true;
    int status = 0;
    rusage usage{};
    pid_t result;
    do {
        result = wait4(pid_, &status, blocking ? 0 : WNOHANG, &usage);
    } while (result < 0 && errno == EINTR);
    // Only WNOHANG can give 0: the child still runs.
    if (result == 0) return false;
    // WaitForExit may already have set this when the process descriptor became readable, which is
    // nearer the real end.
    if (endedAt_ == 0) endedAt_ = NowNs();
    // Not ours to wait for any more, should anything else have reaped it.
    waitStatus_ = result == pid_ ? status : -1;
    cpuMs_ = Ms(usage.ru_utime) + Ms(usage.ru_stime);
    peakKib_ = usage.ru_maxrss;
    return true;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return std::nullopt;
    const Clock::time_point deadline = Clock::now() + timeout;
    // Each turn first tries a non-blocking reap. Both a readable descriptor and a timed-out poll
    // lead back here; only the deadline check leaves without a status.
    while (!Reap(false)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        if (endDescriptor_ < 0) {
            std::this_thread::sleep_for(std::min(left, kPollInterval));
            continue;
        }
        pollfd ended{endDescriptor_, POLLIN, 0};
        // poll takes an int timeout, so the remaining milliseconds are clamped to INT_MAX.
        if (poll(&ended, 1, static_cast<int>(std::min<int64_t>(left.count(), INT_MAX))) > 0)
            endedAt_ = NowNs();
    }
    return ExitStatusOf(*waitStatus_);
}

int ChildProcess::Wait() {
    if (pid_ <= 0) return -1;
    // Blocks until the child ends, or until wait4 fails, which stores -1; either way a status is
    // cached afterwards.
    Reap(true);
    return ExitStatusOf(*waitStatus_);
}

void ChildProcess::Signal(int signal) const {
    // Once reaped, the pid may belong to another process, so no signal is sent then.
    if (pid_ > 0 && !waitStatus_) kill(pid_, signal);
}

void ChildProcess::Stop(std::chrono::milliseconds grace) {
    // Checked first so that a child that has already ended is reaped rather than signalled.
    if (pid_ <= 0 || Reap(false)) return;
    kill(pid_, SIGTERM);
    if (WaitForExit(grace)) return;
    Kill();
}

void ChildProcess::Kill() {
    if (pid_ <= 0 || Reap(false)) return;
    kill(pid_, SIGKILL);
    Reap(true);
}

std::vector<std::string> InheritedEnvironment(const std::vector<std::string>& dropped,
                                              const std::vector<std::string>& added) {
    std::vector<std::string> settings;
    // Each prefix is matched against the whole NAME=value text: "LANG=" drops LANG but keeps
    // LANGUAGE, while "LC_" drops every LC_ setting. `added` is appended without removing
    // same-named settings kept here.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view setting = *entry;
        bool keep = true;
        for (const std::string& prefix : dropped) keep = keep && !setting.starts_with(prefix);
        if (keep) settings.emplace_back(setting);
    }
    settings.insert(settings.end(), added.begin(), added.end());
    return settings;
}
