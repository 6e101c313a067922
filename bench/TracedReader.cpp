#include "TracedReader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <stdexcept>
#include <thread>

#include "ScratchHome.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kTracePrefix = "panelvue.trace: ";

int64_t Nanoseconds(Clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// This process's environment with the home, the platform and the logging set
// for the run; logging settings of the user's that could hide or reshape the
// trace lines are left out.
std::vector<std::string> ReaderEnvironment(const ScratchHome& home) {
    const std::vector<std::string> replaced = {
        "HOME=",           "XDG_DATA_HOME=",      "XDG_CONFIG_HOME=",
        "XDG_CACHE_HOME=", "XDG_RUNTIME_DIR=",    "QT_QPA_PLATFORM=",
        "QT_LOGGING_",     "QT_MESSAGE_PATTERN=", "QT_FORCE_STDERR_LOGGING="};
    std::vector<std::string> settings;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string_view setting = *entry;
        bool keep = true;
        for (const std::string& name : replaced) keep = keep && !StartsWith(setting, name);
        if (keep) settings.emplace_back(setting);
    }
    for (std::string& setting : home.Environment()) settings.push_back(std::move(setting));
    settings.push_back("QT_QPA_PLATFORM=offscreen");
    settings.push_back("QT_LOGGING_RULES=panelvue.trace=true");
    // Without a terminal the toolkit may send its log to the system journal instead.
    settings.push_back("QT_FORCE_STDERR_LOGGING=1");
    return settings;
}

// Whether the child has been reaped, or is no child to wait for; a wait cut
// short by a signal is no answer.
bool Reaped(pid_t pid, int options) {
    pid_t result = waitpid(pid, nullptr, options);
    return result == pid || (result < 0 && errno != EINTR);
}

}  // namespace

TracedReader::TracedReader(const std::string& program, const std::string& comic,
                           const ScratchHome& home) {
    std::vector<std::string> settings = ReaderEnvironment(home);
    std::vector<char*> envp;
    for (std::string& setting : settings) envp.push_back(setting.data());
    envp.push_back(nullptr);
    std::string programArgument = program, comicArgument = comic;
    char* argv[] = {programArgument.data(), comicArgument.data(), nullptr};

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
    // The reader stays in this process's group, so that an interrupt at the
    // terminal ends it along with the benchmark: in a group of its own it
    // would run on unseen. (Its extractor runs in a session of its own anyway.)
    startedAt_ = Nanoseconds(Clock::now());
    int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    errorPipe_ = ends[0];
    if (failed != 0) {
        pid_ = -1;
        close(errorPipe_);
        throw std::runtime_error("cannot start " + program);
    }
}

TracedReader::~TracedReader() {
    End();
    if (errorPipe_ >= 0) close(errorPipe_);
}

std::optional<int64_t> TracedReader::WaitFor(std::string_view event,
                                             std::chrono::milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    while (!Seen(event)) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd ready{errorPipe_, POLLIN, 0};
        int polled = poll(&ready, 1, static_cast<int>(left.count()) + 1);
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return std::nullopt;
        char chunk[4096];
        ssize_t count = read(errorPipe_, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return std::nullopt;  // the program ended
        pending_.append(chunk, static_cast<size_t>(count));
        TakeLines();
    }
    return Seen(event);
}

std::optional<int64_t> TracedReader::Seen(std::string_view event) const {
    for (const auto& [name, time] : events_)
        if (name == event) return time;
    return std::nullopt;
}

void TracedReader::TakeLines() {
    size_t start = 0;
    for (size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1)
        TakeLine(std::string_view(pending_).substr(start, end - start));
    pending_.erase(0, start);
}

// "panelvue.trace: <nanoseconds> <event>"; any other line is the program's
// or the toolkit's own message.
void TracedReader::TakeLine(std::string_view line) {
    if (StartsWith(line, kTracePrefix)) {
        std::string_view rest = line.substr(kTracePrefix.size());
        int64_t time = 0;
        auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), time);
        if (error == std::errc() && end < rest.data() + rest.size() && *end == ' ') {
            events_.emplace_back(std::string(end + 1, rest.data() + rest.size()), time);
            return;
        }
    }
    lastOtherLine_ = line;
}

// Asked to end first, as at logout; a program that has not ended within the
// grace period is killed. Reaped either way.
void TracedReader::End() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(2);
    while (!Reaped(pid_, WNOHANG)) {
        if (Clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            while (!Reaped(pid_, 0)) {
            }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
}
