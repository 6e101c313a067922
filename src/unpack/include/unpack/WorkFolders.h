#pragma once

#include <memory>
#include <string>
#include <vector>

class UnpackingRun;

// Every work folder made during the run, in the order they were made, so that
// all of them can be deleted when the program closes; and the unpacking, if
// any, started ahead into one of them.
class WorkFolders {
  public:
    WorkFolders();
    ~WorkFolders();
    WorkFolders(const WorkFolders&) = delete;
    WorkFolders& operator=(const WorkFolders&) = delete;

    // Appends the path; the same path may be remembered twice.
    void RememberWorkFolder(const std::string& path);

    // Deletes every remembered folder with all its content, in the order
    // remembered. Folders that never came into being are skipped. The list
    // itself stays as it is. A run started ahead and not taken is stopped
    // first, so that nothing writes into a folder being deleted.
    void DeleteWorkFolders();

    const std::vector<std::string>& Paths() const { return paths_; }

    // Keeps a run started ahead, replacing (and so stopping) one kept before.
    void KeepRunAhead(std::unique_ptr<UnpackingRun> run);

    // The run kept ahead when it unpacks this archive with this extractor;
    // nothing otherwise. A kept run for anything else is stopped: its
    // comic is not the one being opened.
    std::unique_ptr<UnpackingRun> TakeRunAhead(const std::string& extractor,
                                               const std::string& archive);

  private:
    std::vector<std::string> paths_;
    std::unique_ptr<UnpackingRun> runAhead_;
};
