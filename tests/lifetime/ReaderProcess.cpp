#include "ReaderProcess.h"

#include <chrono>
#include <stdexcept>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kGenerousWait = std::chrono::seconds(60);

// This process's environment with the home, the platform and the logging set
// for the run; settings of the user's that could move the reader's folders or
// hide or reshape its log lines are left out.
std::vector<std::string> ReaderEnvironment(const ScratchHome& home) {
    std::vector<std::string> settings = home.Environment();
    settings.push_back("QT_QPA_PLATFORM=offscreen");
    settings.push_back("QT_LOGGING_RULES=panelvue.trace=true;panelvue.debug=true");
    // Without a terminal the toolkit may send its log to the system journal instead.
    settings.push_back("QT_FORCE_STDERR_LOGGING=1");
    return InheritedEnvironment(
        {"HOME=", "XDG_DATA_HOME=", "XDG_CONFIG_HOME=", "XDG_CACHE_HOME=", "XDG_RUNTIME_DIR=",
         "QT_QPA_PLATFORM=", "QT_MESSAGE_PATTERN=", "QT_LOGGING_", "QT_FORCE_STDERR_LOGGING="},
        settings);
}

}  // namespace

ReaderProcess::ReaderProcess(const std::string& comic, const ScratchHome& home) : home_(home) {
    Start(comic);
}

ReaderProcess::ReaderProcess(const std::string& comic)
    : ownHome_(std::make_unique<ScratchHome>(ScratchHome::Folders::Made,
                                             ScratchHome::Scope::OtherProcessesOnly)),
      home_(*ownHome_) {
    Start(comic);
}

void ReaderProcess::Start(const std::string& comic) {
    reader_.emplace(std::vector<std::string>{PANELVUE_READER, comic}, ReaderEnvironment(home_));
}

bool ReaderProcess::WaitForTrace(std::string_view event) {
    std::string line = " ";
    line.append(event).push_back('\n');
    const Clock::time_point deadline = Clock::now() + kGenerousWait;
    while (output_.find(line) == std::string::npos) {
        if (Clock::now() > deadline ||
            reader_->ReadError(deadline, output_) == ChildWithErrorPipe::Reading::Ended)
            return false;
    }
    return true;
}

int ReaderProcess::SignalAndWait(int signal) {
    ChildProcess& process = reader_->Process();
    process.Signal(signal);
    // Its standard error is read meanwhile: a full pipe would hold it up.
    const Clock::time_point deadline = Clock::now() + kGenerousWait;
    while (!process.WaitForExit(std::chrono::milliseconds(0))) {
        if (Clock::now() > deadline) return -1;
        reader_->ReadError(Clock::now() + std::chrono::milliseconds(20), output_);
    }
    reader_->TakeWaitingError(output_);
    return process.WaitStatus().value_or(-1);
}
