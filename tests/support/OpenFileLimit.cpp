/*
 * Lowers the soft open-file limit for the object's lifetime, and the destructor restores the saved
 * limit only if lowering succeeded.
 */
#include "support/OpenFileLimit.h"

OpenFileLimit::OpenFileLimit(rlim_t limit) {
    if (getrlimit(RLIMIT_NOFILE, &previous_) != 0) return;
    rlimit lowered = previous_;
    // Never raises the limit: with a soft limit of 1024, 64 gives 64, while 4096 keeps 1024 and
    // still reports Lowered.
    lowered.rlim_cur = limit < previous_.rlim_cur ? limit : previous_.rlim_cur;
    lowered_ = setrlimit(RLIMIT_NOFILE, &lowered) == 0;
}

OpenFileLimit::~OpenFileLimit() {
    if (lowered_) setrlimit(RLIMIT_NOFILE, &previous_);
}
