#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Where a child that runs as another user writes its sanitizer reports. A
// sanitizer opens its report file only once it has something to report, by
// then as the child's user, who may not write in (or even reach) the folder
// the run collects reports in. So the child is given a folder of its own,
// owned by its user, and whatever it wrote there is moved into the run's
// folder when this object goes, after the child has ended. Without a
// report folder in the sanitizers' options there is nothing to redirect.
class ChildSanitizerReports {
  public:
    explicit ChildSanitizerReports(uid_t childUser);
    ~ChildSanitizerReports();
    ChildSanitizerReports(const ChildSanitizerReports&) = delete;
    ChildSanitizerReports& operator=(const ChildSanitizerReports&) = delete;

    // This process's environment, each sanitizer's report path pointing into
    // the child's folder instead.
    std::vector<std::string> ChildEnvironment() const;

  private:
    // One sanitizer's report path: the run's (a folder and a file name
    // prefix, to which the sanitizer adds ".<pid>") and the child's.
    struct Redirect {
        std::string variable;
        std::string runPrefix;
        std::string childPrefix;
    };

    void MoveReportsIntoTheRunsFolder() const;

    std::string folder_;
    std::vector<Redirect> redirects_;
};
