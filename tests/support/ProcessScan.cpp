/*
 * Finds processes by scanning /proc. ProcessesNaming matches command lines and working folders,
 * WaitUntilNoProcessNames polls it, DescribeProcesses turns ids into readable lines, and
 * ChildProcesses matches the parent id in each stat file. All reading goes through ReadWhole,
 * which tolerates a process vanishing between the listing and the read.
 */
#include "support/ProcessScan.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

// What a process's file under /proc holds; empty when the process ended
// before or while it was read (the read then fails with ESRCH, which a
// stream would throw for).
std::string ReadWhole(const fs::path& file) {
    std::string bytes;
    // O_CLOEXEC keeps the descriptor from passing into a program that another thread starts while
    // it is open.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            bytes.append(buffer, static_cast<size_t>(got));
            continue;
        }
        // An interrupted read is retried; any other error drops what was read, so a half-read file
        // is never returned.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) bytes.clear();
        break;
    }
    close(fd);
    return bytes;
}

}  // namespace

std::vector<pid_t> ProcessesNaming(const std::string& folder) {
    std::vector<pid_t> found;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(name));
        if (pid == getpid()) continue;
        // The arguments, each ended by a zero byte; a folder name holds none.
        bool names = ReadWhole(entry.path() / "cmdline").find(folder) != std::string::npos;
        std::error_code unreadable;
        // The working-folder link can be unreadable, for example for another user's process; then
        // only the command line counts.
        const fs::path cwd = fs::read_symlink(entry.path() / "cwd", unreadable);
        names = names || (!unreadable && cwd.string().starts_with(folder));
        if (names) found.push_back(pid);
    }
    return found;
}

std::string DescribeProcesses(const std::vector<pid_t>& processes) {
    std::string description;
    for (pid_t process : processes) {
        const fs::path folder = fs::path("/proc") / std::to_string(process);
        std::string fields;
        std::istringstream status(ReadWhole(folder / "status"));
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("Name:") || line.starts_with("State:") ||
                line.starts_with("PPid:"))
                fields += " " + line;
        std::string arguments = ReadWhole(folder / "cmdline");
        // Each argument ends in a zero byte, so the result gains a trailing space.
        for (char& c : arguments)
            if (c == '\0') c = ' ';
        description += "\n  " + std::to_string(process) + ":" +
                       (fields.empty() ? std::string(" ended") : fields + " [" + arguments + "]");
    }
    return description;
}

bool WaitUntilNoProcessNames(const std::string& folder) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ProcessesNaming(folder).empty()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Polls every 20 ms; the deadline is checked only while some process still names the
        // folder.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::vector<pid_t> ChildProcesses() {
    std::vector<pid_t> children;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // The parent is the second field after the name, which is in parentheses.
        const std::string stat = ReadWhole(entry.path() / "stat");
        const size_t nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos) continue;
        std::istringstream fields(stat.substr(nameEnd + 1));
        std::string state;
        pid_t parent = 0;
        fields >> state >> parent;
        // A process that ended has an empty stat and was skipped above; the id comes from the
        // entry's name.
        if (parent == getpid()) children.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return children;
}
