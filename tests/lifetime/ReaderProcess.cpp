#include "ReaderProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kGenerousWait = std::chrono::seconds(60);

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// This process's environment with the home, the platform and the logging set
// for the run; settings of the user's that could move the reader's folders or
// hide or reshape its log lines are left out.
std::vector<std::string> ReaderEnvironment(const std::string& home) {
    const std::string_view replaced[] = {"HOME=",
                                         "XDG_DATA_HOME=",
                                         "XDG_CONFIG_HOME=",
                                         "XDG_CACHE_HOME=",
                                         "XDG_RUNTIME_DIR=",
                                         "QT_QPA_PLATFORM=",
                                         "QT_MESSAGE_PATTERN=",
                                         "QT_LOGGING_",
                                         "QT_FORCE_STDERR_LOGGING="};
    std::vector<std::string> settings;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        bool keep = true;
        for (std::string_view name : replaced) keep = keep && !StartsWith(*entry, name);
        if (keep) settings.emplace_back(*entry);
    }
    settings.push_back("HOME=" + home);
    settings.push_back("XDG_DATA_HOME=" + home + "/data");
    settings.push_back("XDG_CONFIG_HOME=" + home + "/config");
    settings.push_back("XDG_CACHE_HOME=" + home + "/cache");
    settings.push_back("XDG_RUNTIME_DIR=" + home + "/runtime");
    settings.push_back("QT_QPA_PLATFORM=offscreen");
    settings.push_back("QT_LOGGING_RULES=panelvue.trace=true;panelvue.debug=true");
    // Without a terminal the toolkit may send its log to the system journal instead.
    settings.push_back("QT_FORCE_STDERR_LOGGING=1");
    return settings;
}

}  // namespace

ReaderProcess::ReaderProcess(const std::string& comic, const std::string& home) {
    for (const char* folder : {"", "/data", "/config", "/cache", "/runtime"})
        mkdir((home + folder).c_str(), 0700);
    std::vector<std::string> settings = ReaderEnvironment(home);
    std::vector<char*> envp;
    for (std::string& setting : settings) envp.push_back(setting.data());
    envp.push_back(nullptr);
    std::string program = PANELVUE_READER, comicArgument = comic;
    char* argv[] = {program.data(), comicArgument.data(), nullptr};

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
    // The termination signals as a desktop session delivers them, whatever
    // this test program was started with (nohup, a background job).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals, signal);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    int failed = posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv, envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    errorPipe_ = ends[0];
    if (failed != 0) {
        pid_ = -1;
        close(errorPipe_);
        throw std::runtime_error("cannot start " + program);
    }
}

ReaderProcess::~ReaderProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    close(errorPipe_);
}

bool ReaderProcess::ReadSome(int milliseconds) {
    pollfd ready{errorPipe_, POLLIN, 0};
    int polled = poll(&ready, 1, milliseconds);
    if (polled < 0) return errno == EINTR;
    if (polled == 0) return true;
    char chunk[4096];
    ssize_t count = read(errorPipe_, chunk, sizeof chunk);
    if (count < 0) return errno == EINTR;
    output_.append(chunk, static_cast<size_t>(count));
    return count > 0;
}

bool ReaderProcess::WaitForTrace(std::string_view event) {
    std::string line = " ";
    line.append(event).push_back('\n');
    const Clock::time_point deadline = Clock::now() + kGenerousWait;
    while (output_.find(line) == std::string::npos) {
        if (Clock::now() > deadline || !ReadSome(100)) return false;
    }
    return true;
}

int ReaderProcess::SignalAndWait(int signal) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    const Clock::time_point deadline = Clock::now() + kGenerousWait;
    int status = 0;
    for (;;) {
        pid_t result = waitpid(pid_, &status, WNOHANG);
        if (result == pid_) break;
        if (result < 0 && errno != EINTR) return -1;
        if (Clock::now() > deadline) return -1;
        ReadSome(20);
    }
    pid_ = -1;
    // What it wrote last; a descendant that kept the pipe open cannot hold
    // this up.
    for (pollfd ready{errorPipe_, POLLIN, 0}; poll(&ready, 1, 0) > 0;) {
        char chunk[4096];
        ssize_t count = read(errorPipe_, chunk, sizeof chunk);
        if (count <= 0) break;
        output_.append(chunk, static_cast<size_t>(count));
    }
    return status;
}
