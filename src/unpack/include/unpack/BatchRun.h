#pragma once

#include <functional>
#include <optional>
#include <string>

#include "system/HiddenProcess.h"

// One command run hidden through a script of its own: started when the
// object is made, waited for by Wait. A run not waited for to its end is
// killed when the object goes, and its script deleted.
class BatchRun {
  public:
    // Writes the command into a script and starts it.
    explicit BatchRun(const std::string& command);
    ~BatchRun();
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    // False when the script could not be written or started.
    bool Started() const { return started_; }

    // See HiddenProcess::EndDescriptor.
    int EndDescriptor() const { return child_.EndDescriptor(); }

    // Waits for the child to end, draining its output meanwhile. `keepGoing`
    // is asked every few tenths of a second while the child runs; when it
    // answers false, the child is stopped. The child's exit status; nothing
    // when it could not be started.
    std::optional<int> Wait(const std::function<bool()>& keepGoing);

  private:
    std::string script_;
    HiddenProcess child_;
    bool started_ = false;
};
