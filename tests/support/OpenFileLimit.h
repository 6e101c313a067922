#pragma once

#include <sys/resource.h>

// Lowers the number of files the process may have open (the soft limit of
// RLIMIT_NOFILE) while the object lives, then gives the old limit back.
// Descriptors open already stay usable; new ones get numbers below `limit`.
class OpenFileLimit {
  public:
    explicit OpenFileLimit(rlim_t limit);
    ~OpenFileLimit();
    OpenFileLimit(const OpenFileLimit&) = delete;
    OpenFileLimit& operator=(const OpenFileLimit&) = delete;

    // False when the limit could not be lowered.
    bool Lowered() const { return lowered_; }

  private:
    rlimit previous_{};
    bool lowered_ = false;
};
