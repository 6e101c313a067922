#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "unpack/ExtractionReport.h"
#include "unpack/UnpackSpaceBudget.h"

class BatchRun;
class WorkFolders;

// One unpacking of an archive into a new work folder: the folder is claimed
// and remembered, the disk budget checked and the extractor started when the
// object is made; Finish waits for the end. Started ahead, a run unpacks
// while the program does other work. A run not finished is stopped when the
// object goes; its folder stays remembered, to be deleted at close.
class UnpackingRun {
  public:
    UnpackingRun(const std::string& extractor, const std::string& archive,
                 WorkFolders& workFolders);
    ~UnpackingRun();
    UnpackingRun(const UnpackingRun&) = delete;
    UnpackingRun& operator=(const UnpackingRun&) = delete;

    bool Unpacks(const std::string& extractor, const std::string& archive) const {
        return extractor == extractor_ && archive == archive_;
    }

    // Runs `work` on a thread of its own with the work folder once the
    // extractor has ended, while the program goes on; Finish waits for it.
    // Nothing runs when the extractor did not start. Once per run.
    void WhenUnpacked(std::function<void(const std::string& workFolder)> work);

    // Waits for the extractor, stopping it if it writes beyond its budget.
    // Returns the work folder, whether or not the extractor succeeded; ""
    // when it could not be started. How it ended goes to `report` when given.
    std::string Finish(ExtractionReport* report);

  private:
    std::string extractor_;
    std::string archive_;
    std::string workFolder_;
    UnpackSpaceBudget budget_;
    std::unique_ptr<BatchRun> batch_;  // none when refused
    std::thread whenUnpacked_;
    std::atomic<bool> abandoned_{false};  // the run is stopped, not finished
};
