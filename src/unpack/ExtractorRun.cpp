#include "unpack/ExtractorRun.h"

#include <array>
#include <string_view>

#include "platform/DebugOutput.h"
#include "platform/FileSystem.h"
#include "platform/HiddenProcess.h"
#include "platform/Places.h"
#include "platform/Trace.h"
#include "unpack/BatchScript.h"
#include "unpack/UnpackSpaceBudget.h"
#include "unpack/WorkFolderPath.h"

namespace {

// Short enough that an extraction filling the disk is stopped soon after it
// passes its budget; waking this often costs nothing measurable.
constexpr int kWaitSliceMs = 100;
constexpr size_t kChunkSize = 4096;
// 7-Zip's exit statuses: 0 success, 1 warnings only (everything unpacked);
// anything higher is an error, as is a status the shell reports for a
// missing program or a killed one.
constexpr int kLastSuccessStatus = 1;

}  // namespace

std::string ExtractorPath() {
    return ExecutableFolder() + "/core/7z";
}

void DrainChildOutput(HiddenProcess& child) {
    std::array<char, kChunkSize> chunk;
    while (size_t count = child.ReadAvailable(chunk.data(), chunk.size()))
        DebugOutput(std::string_view(chunk.data(), count));
}

bool RunBatchHidden(const std::string& command) {
    return RunBatchHidden(command, [] { return true; }).has_value();
}

std::optional<int> RunBatchHidden(const std::string& command,
                                  const std::function<bool()>& keepGoing) {
    const std::string script = WriteBatchFile(command);
    HiddenProcess child;
    if (script.empty() || !child.Start(script)) {
        DebugOutput("CreateProcess");
        return std::nullopt;
    }
    TraceEvent("extractor-started");
    // Wait returns early whenever output is waiting, so the child never
    // stalls on a full pipe; it returns at once when the child has ended.
    while (child.Wait(kWaitSliceMs) == HiddenProcess::WaitResult::TimedOut) {
        DrainChildOutput(child);
        if (!keepGoing()) {
            child.Stop();
            break;
        }
    }
    TraceEvent("extractor-ended");
    DrainChildOutput(child);  // what the child wrote just before it ended
    // Normally the script has deleted itself already.
    DeleteFileQuietly(script);
    return child.ExitStatus();
}

std::string UnpackArchive(const std::string& archive, WorkFolders& workFolders,
                          ExtractionOutcome* outcome) {
    return UnpackArchiveWithExtractor(ExtractorPath(), archive, workFolders, outcome);
}

std::string UnpackArchiveWithExtractor(const std::string& extractor, const std::string& archive,
                                       WorkFolders& workFolders, ExtractionOutcome* outcome) {
    ExtractionOutcome ended = ExtractionOutcome::NotStarted;
    const std::string workFolder = ClaimNewFolder(MakeWorkFolderPath("tmpImageName"));
    workFolders.RememberWorkFolder(workFolder);
    const UnpackSpaceBudget budget(archive, workFolder);
    std::string result = workFolder;
    if (!budget.Refusal().empty()) {
        DebugOutput("not unpacked: the archive " + budget.Refusal());
        ended = ExtractionOutcome::Refused;
    } else {
        bool overrun = false;
        std::optional<int> status =
            RunBatchHidden(ExtractorCommand(extractor, workFolder, archive), [&] {
                overrun = budget.Overrun();
                return !overrun;
            });
        if (overrun)
            DebugOutput(
                "unpacking stopped: the archive wrote more than it declared or the disk is nearly "
                "full");
        if (!status)
            result.clear();
        else
            ended = !overrun && *status >= 0 && *status <= kLastSuccessStatus
                        ? ExtractionOutcome::Complete
                        : ExtractionOutcome::Failed;
    }
    if (outcome != nullptr) *outcome = ended;
    return result;
}
