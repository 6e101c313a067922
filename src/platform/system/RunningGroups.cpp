#include "system/RunningGroups.h"

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>

std::array<std::atomic<int>, RunningGroups::kSlots> RunningGroups::slots_{};

void RunningGroups::Remember(int group) {
    if (group <= 0) return;
    for (std::atomic<int>& slot : slots_) {
        int empty = 0;
        if (slot.compare_exchange_strong(empty, group)) return;
    }
}

void RunningGroups::Forget(int group) {
    if (group <= 0) return;
    for (std::atomic<int>& slot : slots_) {
        int expected = group;
        if (slot.compare_exchange_strong(expected, 0)) return;
    }
}

void RunningGroups::EndAll() {
    for (std::atomic<int>& slot : slots_) {
        const int group = slot.load();
        if (group <= 0) continue;
        kill(-group, SIGKILL);
        // The extractor may still be writing a page the moment it is killed;
        // only once it has ended can its work folder be deleted for good.
        siginfo_t info{};
        while (waitid(P_PID, static_cast<id_t>(group), &info, WEXITED | WNOWAIT) < 0 &&
               errno == EINTR) {
        }
    }
}
