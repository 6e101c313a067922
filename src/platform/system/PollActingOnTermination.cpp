/*
 * Polls the caller's descriptors together with the termination wake descriptor, then copies
 * results back and hides the wake from the count.
 */
#include "system/PollActingOnTermination.h"

#include <algorithm>
#include <vector>

#include "system/PendingTermination.h"

int PollActingOnTermination(pollfd* watched, nfds_t count, int milliseconds) {
    const int wake = TerminationWakeDescriptor();
    if (wake < 0) return poll(watched, count, milliseconds);
    std::vector<pollfd> all(watched, watched + count);
    all.push_back({wake, POLLIN, 0});
    int ready = poll(all.data(), all.size(), milliseconds);
    if (ready <= 0) return ready;
    std::copy_n(all.begin(), count, watched);
    if (all.back().revents != 0) {
        RunPendingTermination();
        // Reached only when no close ran, so the wake is not counted as ready.
        --ready;
    }
    return ready;
}
