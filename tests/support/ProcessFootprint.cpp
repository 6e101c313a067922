/*
 * Reads this process's peak resident memory and finds other processes through the Linux /proc file
 * system. ProcessIds lists the numeric entries there, and the searches for children and for
 * command lines read each process's files, so a process that ends meanwhile yields nothing.
 */
#include "support/ProcessFootprint.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<int> ProcessIds() {
    std::vector<int> ids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        // Only entries whose names are all digits are processes; the error code keeps a failed
        // listing from throwing, so the result is then an empty list.
        if (name.find_first_not_of("0123456789") == std::string::npos)
            ids.push_back(std::stoi(name));
    }
    return ids;
}

}  // namespace

void ResetPeakMemory() {
    // "5" resets the peak resident size (VmHWM) to the current one.
    std::ofstream("/proc/self/clear_refs") << "5";
}

uint64_t PeakMemoryBytes() {
    std::istringstream status(ReadWhole("/proc/self/status"));
    for (std::string line; std::getline(status, line);) {
        // The line looks like "VmHWM:   12345 kB": stoull skips the spaces and stops at the unit,
        // giving 12345 * 1024 bytes.
        if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
    }
    return 0;
}

std::vector<int> ChildProcesses() {
    std::vector<int> children;
    const int self = getpid();
    for (int id : ProcessIds()) {
        // The parent is the fourth field, after the name in parentheses.
        const std::string stat = ReadWhole("/proc/" + std::to_string(id) + "/stat");
        // The last ')' is used because the process name itself may hold parentheses or spaces.
        const size_t nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos) continue;
        std::istringstream fields(stat.substr(nameEnd + 1));
        std::string state;
        int parent = 0;
        fields >> state >> parent;
        if (parent == self) children.push_back(id);
    }
    return children;
}

std::vector<int> ProcessesNaming(const std::string& text) {
    std::vector<int> naming;
    for (int id : ProcessIds()) {
        // This process is left out of the result.
        if (id == getpid()) continue;
        if (ReadWhole("/proc/" + std::to_string(id) + "/cmdline").find(text) != std::string::npos)
            naming.push_back(id);
    }
    return naming;
}
