#include "DesktopDatabase.h"

#include <array>
#include <chrono>

#include "system/DebugOutput.h"
#include "system/HiddenProcess.h"
#include "system/Places.h"

namespace {

// The tool takes a few milliseconds; one that takes this long is stuck, and
// the program's start must not wait for it.
constexpr int kPatienceMs = 5000;

}  // namespace

void RefreshDesktopDatabase(const std::string& applicationsFolder) {
    const std::string tool = FindProgramOnPath("update-desktop-database");
    if (tool.empty()) return;
    HiddenProcess run;
    if (!run.StartProgram({tool, "--quiet", applicationsFolder})) {
        DebugOutput("association: could not start " + tool);
        return;
    }
    // Its output is read only so that a talkative run cannot fill the pipe and stall.
    std::array<char, 4096> output{};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatienceMs);
    HiddenProcess::WaitResult result = HiddenProcess::WaitResult::TimedOut;
    while (std::chrono::steady_clock::now() < deadline) {
        result = run.Wait(100);
        while (run.ReadAvailable(output.data(), output.size()) > 0) {
        }
        if (result != HiddenProcess::WaitResult::TimedOut) break;
    }
    // A run still going is ended with its session when `run` goes.
    if (result != HiddenProcess::WaitResult::Ended || run.ExitStatus() != 0)
        DebugOutput("association: " + tool + " did not finish its work");
}
