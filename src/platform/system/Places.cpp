#include "system/Places.h"

#include <pwd.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

bool IsAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The home folder from the user database, for sessions started without $HOME.
std::string HomeFromUserDatabase() {
    long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 16384);
    passwd record{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &record, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || !IsAbsolute(found->pw_dir))
        return {};
    return found->pw_dir;
}

// $<variable> when it names an absolute path, otherwise `belowHome` inside the
// home folder. With no home at all there is no folder to name: the empty
// answer makes the paths built on it start at the root.
std::string UserFolder(const char* variable, const char* belowHome) {
    const char* fromEnvironment = std::getenv(variable);
    if (IsAbsolute(fromEnvironment)) return WithoutTrailingSlashes(fromEnvironment);
    const char* home = std::getenv("HOME");
    std::string homeFolder = IsAbsolute(home) ? std::string(home) : HomeFromUserDatabase();
    if (homeFolder.empty()) return {};
    homeFolder = WithoutTrailingSlashes(homeFolder);
    if (homeFolder == "/") homeFolder.clear();
    return homeFolder + belowHome;
}

// The entries of a colon-separated list of folders, empty ones included.
std::vector<std::string> ColonList(const std::string& list) {
    std::vector<std::string> entries;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        entries.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

}  // namespace

std::string UserDataFolder() {
    return UserFolder("XDG_DATA_HOME", "/.local/share");
}

std::string UserConfigFolder() {
    return UserFolder("XDG_CONFIG_HOME", "/.config");
}

std::string ExecutablePath() {
    std::vector<char> buffer(256);
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        if (static_cast<size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

std::string ExecutableFolder() {
    std::string path = ExecutablePath();
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return path;
    return path.substr(0, slash);
}

std::vector<std::string> SharedDataFolders() {
    // The default the desktop's base directory rules give when the variable is
    // unset or empty.
    const char* fromEnvironment = std::getenv("XDG_DATA_DIRS");
    std::string list = fromEnvironment != nullptr && fromEnvironment[0] != '\0'
                           ? fromEnvironment
                           : "/usr/local/share:/usr/share";
    std::vector<std::string> folders;
    for (const std::string& folder : ColonList(list)) {
        // Relative entries are invalid there and are ignored, as the desktop does.
        if (IsAbsolute(folder.c_str())) folders.push_back(WithoutTrailingSlashes(folder));
    }
    return folders;
}

std::string FindProgramOnPath(const std::string& name) {
    const char* fromEnvironment = std::getenv("PATH");
    std::string list =
        fromEnvironment != nullptr ? fromEnvironment : "/usr/local/bin:/usr/bin:/bin";
    for (const std::string& folder : ColonList(list)) {
        // Only absolute folders: a program found through "." would depend on
        // where the reader was started.
        if (!IsAbsolute(folder.c_str())) continue;
        std::string candidate = WithoutTrailingSlashes(folder) + "/" + name;
        struct stat info {};
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

int32_t WrapTickCount(uint64_t milliseconds) {
    // Keep the low 32 bits and read them as signed: the count turns negative
    // after about 24.8 days and wraps to 0 after about 49.7 days.
    return static_cast<int32_t>(static_cast<uint32_t>(milliseconds));
}

int32_t TickCount() {
    // CLOCK_BOOTTIME keeps counting while the machine sleeps, like the system
    // tick count it stands for.
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    uint64_t milliseconds =
        static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return WrapTickCount(milliseconds);
}
