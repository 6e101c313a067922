/*
 * Maps the program's timer numbers to toolkit timers started on the owner object, so a toolkit
 * timer event can be traced back to the number it was started with.
 */
#include "framework/qt/WindowTimers.h"

#include <algorithm>
#include <climits>

uintptr_t WindowTimers::Start(uintptr_t id, unsigned periodMs) {
    if (id == 0) return 0;
    Stop(id);
    // Periods above INT_MAX are clamped; a toolkit id of 0 means the start failed, and then
    // nothing is recorded.
    int toolkitId = owner_->startTimer(static_cast<int>(std::min<unsigned>(periodMs, INT_MAX)));
    if (toolkitId == 0) return 0;
    running_[id] = Running{toolkitId, periodMs};
    return id;
}

bool WindowTimers::Stop(uintptr_t id) {
    auto found = running_.find(id);
    if (found == running_.end()) return false;
    owner_->killTimer(found->second.toolkitId);
    running_.erase(found);
    return true;
}

unsigned WindowTimers::Period(uintptr_t id) const {
    auto found = running_.find(id);
    return found != running_.end() ? found->second.periodMs : 0;
}

uintptr_t WindowTimers::IdOf(int toolkitId) const {
    for (const auto& [id, running] : running_)
        if (running.toolkitId == toolkitId) return id;
    return 0;
}
