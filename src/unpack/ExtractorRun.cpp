/*
 * Unpacks comics with the 7z extractor found beside the executable, either at once or ahead of
 * time. A run started ahead is kept in WorkFolders and claimed by a later unpack of the same
 * archive with the same extractor. That unpack then waits for the run instead of starting the
 * extraction again.
 */
#include "unpack/ExtractorRun.h"

#include <array>
#include <string_view>

#include "system/DebugOutput.h"
#include "system/HiddenProcess.h"
#include "system/Places.h"
#include "unpack/BatchRun.h"
#include "unpack/UnpackingRun.h"

namespace {

constexpr size_t kChunkSize = 4096;

}  // namespace

std::string ExtractorPath() {
    return ExecutableFolder() + "/core/7z";
}

void DrainChildOutput(HiddenProcess& child) {
    std::array<char, kChunkSize> chunk;
    // The loop runs until nothing is waiting, so one call empties a pipe holding more than one
    // chunk.
    while (size_t count = child.ReadAvailable(chunk.data(), chunk.size()))
        DebugOutput(std::string_view(chunk.data(), count));
}

std::optional<int> RunBatchHidden(const std::string& command,
                                  const std::function<bool()>& keepGoing) {
    // The BatchRun is a temporary: its destructor runs as soon as Wait returns, before the status
    // reaches the caller.
    return BatchRun(command).Wait(keepGoing);
}

std::string UnpackArchive(const std::string& archive, WorkFolders& workFolders,
                          ExtractionReport* report) {
    return UnpackArchiveWithExtractor(ExtractorPath(), archive, workFolders, report);
}

std::string UnpackArchiveWithExtractor(const std::string& extractor, const std::string& archive,
                                       WorkFolders& workFolders, ExtractionReport* report) {
    // A run started ahead on this archive is waited for, not started again.
    std::unique_ptr<UnpackingRun> run = workFolders.TakeRunAhead(extractor, archive);
    // With no run ahead for this extractor and archive, a fresh one starts here.
    if (run == nullptr) run = std::make_unique<UnpackingRun>(extractor, archive, workFolders);
    return run->Finish(report);
}

void UnpackArchiveAhead(const std::string& archive, WorkFolders& workFolders,
                        std::function<void(const std::string& workFolder)> whenUnpacked) {
    auto run = std::make_unique<UnpackingRun>(ExtractorPath(), archive, workFolders);
    // An empty callback is not handed to the run.
    if (whenUnpacked) run->WhenUnpacked(std::move(whenUnpacked));
    workFolders.KeepRunAhead(std::move(run));
}
