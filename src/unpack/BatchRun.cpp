#include "unpack/BatchRun.h"

#include "system/DebugOutput.h"
#include "system/FileSystem.h"
#include "system/Trace.h"
#include "unpack/BatchScript.h"
#include "unpack/ExtractorRun.h"

namespace {

// Short enough that an extraction filling the disk is stopped soon after it
// passes its budget; waking this often costs nothing measurable.
constexpr int kWaitSliceMs = 100;

}  // namespace

BatchRun::BatchRun(const std::string& command) : script_(WriteBatchFile(command)) {
    started_ = !script_.empty() && child_.Start(script_);
    if (started_)
        TraceEvent("extractor-started");
    else
        DebugOutput("CreateProcess");
}

BatchRun::~BatchRun() {
    // Normally the script has deleted itself already. One that could not be
    // started stays, as the debug output's "CreateProcess" tells.
    if (started_) DeleteFileQuietly(script_);
}

std::optional<int> BatchRun::Wait(const std::function<bool()>& keepGoing) {
    if (!started_) return std::nullopt;
    // Wait returns early whenever output is waiting, so the child never
    // stalls on a full pipe; it returns at once when the child has ended.
    while (child_.Wait(kWaitSliceMs) == HiddenProcess::WaitResult::TimedOut) {
        DrainChildOutput(child_);
        if (!keepGoing()) {
            child_.Stop();
            break;
        }
    }
    TraceEvent("extractor-ended");
    DrainChildOutput(child_);  // what the child wrote just before it ended
    return child_.ExitStatus();
}
