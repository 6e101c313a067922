/*
 * Remembers the claimed work folders and holds at most one run started ahead; DeleteWorkFolders
 * deletes every remembered folder, and TakeRunAhead hands that run over only for a matching
 * extractor and archive.
 */
#include "unpack/WorkFolders.h"

#include "system/FileSystem.h"
#include "unpack/UnpackingRun.h"

WorkFolders::WorkFolders() = default;

WorkFolders::~WorkFolders() = default;

void WorkFolders::RememberWorkFolder(const std::string& path) {
    paths_.push_back(path);
}

void WorkFolders::DeleteWorkFolders() {
    // Destroying the run first kills its extractor, so nothing keeps writing into a folder while
    // it is being deleted.
    runAhead_.reset();
    // Work on a copy, so that nothing done while deleting can disturb the walk.
    const std::vector<std::string> toDelete = paths_;
    for (const std::string& folder : toDelete) DeleteFolderTree(folder);
}

void WorkFolders::KeepRunAhead(std::unique_ptr<UnpackingRun> run) {
    runAhead_ = std::move(run);
}

std::unique_ptr<UnpackingRun> WorkFolders::TakeRunAhead(const std::string& extractor,
                                                        const std::string& archive) {
    std::unique_ptr<UnpackingRun> run = std::move(runAhead_);
    if (run != nullptr && !run->Unpacks(extractor, archive)) run.reset();
    return run;
}
