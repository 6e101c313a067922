#include "system/ChildSpawn.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "system/ChildPipe.h"

extern char** environ;

namespace {

// The signals a child gets at their default action whatever the program does
// with them: the extractor should die normally when its output goes nowhere.
constexpr int kDefaultedSignals[] = {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD};

// In the new child, between its start and exec: async-signal-safe calls only,
// and nothing that allocates or takes a lock another thread may have held.
// The child may share the program's memory until exec (StartChild), so it
// also writes nothing but its own stack and the report pipe.
[[noreturn]] void BecomeChild(char* const* argv, char* const* envp, int input, int output,
                              pid_t parent, int errorReport) {
    // Killed with the thread that started it, however the program ends: asked
    // for first, so that a program killed at any moment from here on takes
    // the child with it, even one held stopped before its exec. The signal
    // survives the exec of the shell and the shell's exec of the extractor.
    // The program may have ended before the signal was asked for.
    int error = 0;
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0) error = errno;
    if (getppid() != parent) _exit(127);
    // A handler of the program's would run here, in the child, until exec;
    // a signal the program ignores must not be ignored by the extractor.
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) != 0) continue;
        bool listed = false;
        for (int defaulted : kDefaultedSignals) listed = listed || defaulted == signal;
        if (!listed && (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN)) continue;
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(signal, &fallback, nullptr);
    }
    if (error == 0 && setsid() < 0) error = errno;
    if (error == 0 && (dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
                       dup2(output, STDERR_FILENO) < 0))
        error = errno;
    if (error == 0) {
        sigset_t noSignals;
        sigemptyset(&noSignals);
        sigprocmask(SIG_SETMASK, &noSignals, nullptr);
        execve(argv[0], argv, envp);
        error = errno;
    }
    [[maybe_unused]] ssize_t written = write(errorReport, &error, sizeof error);
    _exit(127);
}

struct ChildStart {
    char* const* argv;
    char* const* envp;
    int input;
    int output;
    pid_t parent;
    int errorReport;
};

int ChildEntry(void* start) {
    const auto* child = static_cast<const ChildStart*>(start);
    BecomeChild(child->argv, child->envp, child->input, child->output, child->parent,
                child->errorReport);
}

// The child's own stack while it shares the program's memory.
constexpr size_t kChildStackBytes = 64 * 1024;

// Starts the child and returns once it has called exec (or given up); -1 when
// it could not be started. A fork would mark every page of the program
// copy-on-write, and each page the program writes afterwards (a decoded page,
// the window's surface) would then fault once: a quarter of the time of an
// open. So the child shares the program's memory, on a stack of its own,
// until its exec, as posix_spawn does. The sanitizers' run-time does not
// allow that, so their builds fork.
pid_t StartChild(ChildStart& start) {
#if defined(__SANITIZE_ADDRESS__)
    const pid_t pid = fork();
    if (pid == 0) ChildEntry(&start);
    return pid;
#else
    void* stack = mmap(nullptr, kChildStackBytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED) return -1;
    const pid_t pid = clone(ChildEntry, static_cast<char*>(stack) + kChildStackBytes,
                            CLONE_VM | CLONE_VFORK | SIGCHLD, &start);
    munmap(stack, kChildStackBytes);
    return pid;
#endif
}

}  // namespace

pid_t SpawnChild(std::vector<std::string> arguments, int input, int output) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The child reports a failed exec through this pipe; a successful exec
    // closes it, and the parent reads end-of-file.
    int report[2] = {-1, -1};
    if (!MakePipe(report)) return -1;
    ChildStart start{argv.data(), environ, input, output, getpid(), report[1]};
    // Blocked across the start, so that no handler of the program runs in the
    // child before its signals are set back to their defaults.
    sigset_t allSignals, previous;
    sigfillset(&allSignals);
    pthread_sigmask(SIG_SETMASK, &allSignals, &previous);
    const pid_t pid = StartChild(start);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    CloseQuietly(report[1]);
    if (pid < 0) {
        CloseQuietly(report[0]);
        return -1;
    }
    int childError = 0;
    ssize_t count;
    while ((count = read(report[0], &childError, sizeof childError)) < 0 && errno == EINTR) {
    }
    CloseQuietly(report[0]);
    if (count <= 0) return pid;  // end-of-file: the exec went through
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return -1;
}
