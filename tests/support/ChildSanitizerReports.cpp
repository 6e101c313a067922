#include "support/ChildSanitizerReports.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "support/FileBytes.h"

extern char** environ;

namespace {

// Every sanitizer whose options may name a report path.
constexpr const char* kOptionVariables[] = {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS",
                                            "TSAN_OPTIONS"};
constexpr std::string_view kLogPath = "log_path=";

// The sanitizers' options are separated by colons (or commas); the report
// path is a file name prefix unless it names a standard stream.
std::string ReportPrefix(const std::string& options) {
    std::string prefix;
    std::size_t start = 0;
    while (start <= options.size()) {
        std::size_t end = options.find_first_of(":,", start);
        if (end == std::string::npos) end = options.size();
        const std::string_view option(options.data() + start, end - start);
        if (option.starts_with(kLogPath)) prefix = option.substr(kLogPath.size());
        start = end + 1;
    }
    return prefix == "stderr" || prefix == "stdout" ? std::string() : prefix;
}

std::string WithReportPrefix(const std::string& options, const std::string& prefix) {
    return options + ":" + std::string(kLogPath) + prefix;
}

}  // namespace

ChildSanitizerReports::ChildSanitizerReports(uid_t childUser) {
    for (const char* variable : kOptionVariables) {
        const char* options = std::getenv(variable);
        const std::string prefix = options ? ReportPrefix(options) : std::string();
        if (!prefix.empty()) redirects_.push_back({variable, prefix, {}});
    }
    if (redirects_.empty()) return;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "panelvue-child-reports-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        // The child then writes where the run does, and says so if it cannot.
        redirects_.clear();
        return;
    }
    folder_ = pattern;
    if (chown(folder_.c_str(), childUser, static_cast<gid_t>(-1)) != 0) {
        std::error_code ignored;
        std::filesystem::remove(folder_, ignored);
        folder_.clear();
        redirects_.clear();
        return;
    }
    for (Redirect& redirect : redirects_)
        redirect.childPrefix =
            folder_ + "/" + std::filesystem::path(redirect.runPrefix).filename().string();
}

ChildSanitizerReports::~ChildSanitizerReports() {
    if (folder_.empty()) return;
    MoveReportsIntoTheRunsFolder();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::string> ChildSanitizerReports::ChildEnvironment() const {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string assignment = *entry;
        for (const Redirect& redirect : redirects_) {
            const std::string name = redirect.variable + "=";
            if (assignment.starts_with(name))
                assignment =
                    name + WithReportPrefix(assignment.substr(name.size()), redirect.childPrefix);
        }
        environment.push_back(assignment);
    }
    return environment;
}

void ChildSanitizerReports::MoveReportsIntoTheRunsFolder() const {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const fs::directory_entry& report : fs::directory_iterator(folder_, error)) {
        const std::string name = report.path().filename().string();
        for (const Redirect& redirect : redirects_) {
            const std::string childName = fs::path(redirect.childPrefix).filename().string();
            if (!name.starts_with(childName + ".")) continue;
            // The sanitizer names its file by the child's process id, which no
            // process of the run holds at the same time; a report is never
            // written over.
            fs::path target = fs::path(redirect.runPrefix).parent_path() / name;
            if (fs::exists(target, error)) target += ".child";
            if (!fs::copy_file(report.path(), target, error)) {
                // Never lost: the test's own output is the last place to see it.
                std::fprintf(stderr, "could not move the child's sanitizer report %s to %s:\n%s",
                             report.path().c_str(), target.c_str(),
                             ReadFileBytes(report.path().string()).c_str());
            }
            break;
        }
    }
}
