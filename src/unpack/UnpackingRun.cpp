#include "unpack/UnpackingRun.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "system/DebugOutput.h"
#include "unpack/BatchRun.h"
#include "unpack/BatchScript.h"
#include "unpack/WorkFolderPath.h"
#include "unpack/WorkFolders.h"

namespace {

// 7-Zip's exit statuses: 0 success, 1 warnings only (everything unpacked);
// anything higher is an error, as is a status the shell reports for a
// missing program or a killed one.
constexpr int kLastSuccessStatus = 1;

// Remembered before anything is extracted, so that the folder is deleted at
// close even when extraction fails.
std::string ClaimWorkFolder(WorkFolders& workFolders) {
    const std::string folder = ClaimNewFolder(MakeWorkFolderPath("tmpImageName"));
    workFolders.RememberWorkFolder(folder);
    return folder;
}

}  // namespace

UnpackingRun::UnpackingRun(const std::string& extractor, const std::string& archive,
                           WorkFolders& workFolders)
    : extractor_(extractor),
      archive_(archive),
      workFolder_(ClaimWorkFolder(workFolders)),
      budget_(archive, workFolder_) {
    if (!budget_.Refusal().empty()) {
        DebugOutput("not unpacked: the archive " + budget_.Refusal());
        return;
    }
    batch_ = std::make_unique<BatchRun>(ExtractorCommand(extractor, workFolder_, archive));
}

UnpackingRun::~UnpackingRun() {
    // Stopped rather than finished: the extractor is killed, which wakes the
    // thread waiting for its end, and that thread does nothing more.
    abandoned_ = true;
    batch_.reset();
    if (whenUnpacked_.joinable()) whenUnpacked_.join();
}

void UnpackingRun::WhenUnpacked(std::function<void(const std::string& workFolder)> work) {
    if (batch_ == nullptr || whenUnpacked_.joinable()) return;
    // A descriptor of the thread's own: the run's may be closed once the
    // extractor has been reaped, while the thread still watches.
    const int ended =
        batch_->EndDescriptor() >= 0 ? fcntl(batch_->EndDescriptor(), F_DUPFD_CLOEXEC, 0) : -1;
    if (ended < 0) return;
    whenUnpacked_ = std::thread([this, ended, work = std::move(work)] {
        pollfd end{ended, POLLIN, 0};
        while (poll(&end, 1, -1) < 0 && errno == EINTR) {
        }
        close(ended);
        if (!abandoned_) work(workFolder_);
    });
}

std::string UnpackingRun::Finish(ExtractionReport* report) {
    ExtractionReport ended{
        budget_.Shortage() ? ExtractionOutcome::NoRoom : ExtractionOutcome::Refused,
        budget_.Shortage().value_or(DiskRoom{})};
    std::string result = workFolder_;
    if (batch_ != nullptr) {
        bool overrun = false;
        std::optional<int> status = batch_->Wait([&] {
            overrun = budget_.Overrun();
            return !overrun;
        });
        if (whenUnpacked_.joinable()) whenUnpacked_.join();
        if (overrun)
            DebugOutput(
                "unpacking stopped: the archive wrote more than it declared or the disk is nearly "
                "full");
        if (!status) {
            result.clear();
            ended.outcome = ExtractionOutcome::NotStarted;
        } else {
            ended.outcome = !overrun && *status >= 0 && *status <= kLastSuccessStatus
                                ? ExtractionOutcome::Complete
                                : ExtractionOutcome::Failed;
        }
    }
    if (report != nullptr) *report = ended;
    return result;
}
