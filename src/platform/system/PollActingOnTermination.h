#pragma once

#include <poll.h>

// poll() over `watched` that, on the thread a termination close is registered
// on (TerminationSignals.h), also notices a termination signal: the close then
// runs from here and this does not return. Returns as poll() does, counting
// only the descriptors in `watched`, so a wake for a signal that starts no
// close (one that comes while the close runs) reads as nothing ready.
int PollActingOnTermination(pollfd* watched, nfds_t count, int milliseconds);
