#pragma once

// What a wait on the user-interface thread needs to notice a termination
// signal while no event loop runs there.

// The descriptor that becomes readable when a termination signal has arrived;
// -1 when no close is registered or the caller is not on the thread it runs on.
int TerminationWakeDescriptor();

// Runs the registered close when a termination signal has arrived and the
// caller is on its thread; it does not return then. Returns at once otherwise.
void RunPendingTermination();
