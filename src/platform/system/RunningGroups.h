#pragma once

#include <array>
#include <atomic>

// The process groups of the hidden children that are running, in slots that
// can be read and changed without locks or allocation: the termination path
// ends them all wherever the program happens to be. Each child leads a session
// of its own, so its process id is its group's id.
class RunningGroups {
  public:
    // Records a group; a full record leaves it out (the parent-death signal
    // still ends that child when the program ends).
    static void Remember(int group);
    // Drops a group; called before its leader is reaped, so that a record
    // never names a process id the system may give to someone else.
    static void Forget(int group);
    // Kills every recorded group and waits until each leader has ended,
    // without reaping it: its owner still collects its status. Whatever the
    // children were writing is finished once this returns.
    static void EndAll();

  private:
    static constexpr int kSlots = 16;
    static std::array<std::atomic<int>, kSlots> slots_;
};
