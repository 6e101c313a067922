#pragma once

#include <cstdint>

// How far this process's resident memory has peaked above what it held when
// the object was made: a guard against an operation that takes far more
// memory than it should, not a measurement of it.
class ResidentPeak {
  public:
    // Gives back what the allocator keeps of freed memory (a fixture's, say)
    // and starts a new peak at what is resident now.
    ResidentPeak();

    // False when the system would not start a new peak; Growth() then counts
    // from the process's start and means little.
    bool Started() const { return started_; }
    // The peak since construction (VmHWM) less what was resident then.
    int64_t Growth() const;

  private:
    bool started_ = false;
    int64_t baseline_ = 0;
};
