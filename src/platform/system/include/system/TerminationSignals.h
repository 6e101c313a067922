#pragma once

#include <functional>

// SIGTERM, SIGINT and SIGHUP (logout, shutdown, an interrupt at the terminal,
// `kill`) as a close the program carries out on its user-interface thread.
//
// Registers `close`, installs the handlers for the three signals and returns.
// Call it on the user-interface thread once the toolkit's application exists:
// `close` then runs on this thread, from the event loop (a modal dialog's
// included) and from inside a hidden child's wait, with the signal's number.
// Called before that, the close runs only from a hidden child's wait until a
// call once the application exists, which also acts on a signal that came
// meanwhile.
// It cannot be refused: once it returns, the program ends by that same signal
// (its default action restored and the signal raised again), so whoever
// started the program sees the usual status. A second signal while the close
// runs starts nothing. Until this is called the signals keep their default
// action; a signal the program was started with ignored (nohup) stays ignored.
// An empty `close` takes the registration back: the signals get their default
// action again.
void OnTerminationSignal(std::function<void(int signal)> close);
