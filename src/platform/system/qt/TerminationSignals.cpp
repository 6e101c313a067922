#include "system/TerminationSignals.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>

#include "system/PendingTermination.h"

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The self-pipe: the signal handler writes the signal's number into it, the
// user-interface thread reads it. Set once before any handler is installed.
std::atomic<int> wakeWrite{-1};
int wakeRead = -1;
pthread_t closingThread;
std::function<void(int)> registeredClose;
// Set once the two above are: a hidden child's wait on any thread asks it.
std::atomic<bool> registered{false};
bool closing = false;

static_assert(std::atomic<int>::is_always_lock_free, "read inside a signal handler");

// Async-signal-safe only: one write, errno left as it was. A full pipe
// already holds a signal to act on, so a lost byte loses nothing.
extern "C" void WriteSignalToPipe(int signal) {
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] ssize_t written = write(wakeWrite.load(), &number, 1);
    errno = savedErrno;
}

bool OnClosingThread() {
    return registered.load() && pthread_equal(pthread_self(), closingThread) != 0;
}

// Takes back a handler of ours; a signal that was ignored stays ignored.
void RestoreDefault(int signal) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != WriteSignalToPipe)
        return;
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
}

[[noreturn]] void EndBySignal(int signal) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    // Not reached: the default action of each of the three ends the process.
    _exit(128 + signal);
}

void InstallHandler(int signal) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0) return;
    if (current.sa_handler == SIG_IGN) return;  // started under nohup or the like
    struct sigaction handler {};
    handler.sa_handler = WriteSignalToPipe;
    sigemptyset(&handler.sa_mask);
    handler.sa_flags = SA_RESTART;
    sigaction(signal, &handler, nullptr);
}

}  // namespace

void OnTerminationSignal(std::function<void(int signal)> close) {
    registered.store(false);
    registeredClose = std::move(close);
    closingThread = pthread_self();
    if (!registeredClose) {
        for (int signal : kSignals) RestoreDefault(signal);
        return;
    }
    registered.store(true);
    if (wakeRead < 0) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;  // the signals keep their default
        wakeRead = ends[0];
        wakeWrite.store(ends[1]);
    }
    // Registered before the toolkit has started, the close is run from a
    // hidden child's wait only, until a registration once it has started
    // lets the event loop watch the pipe too (a signal waiting in it by then
    // is acted on at once).
    static QSocketNotifier* notifier = nullptr;
    if (notifier == nullptr) {
        if (QCoreApplication* application = QCoreApplication::instance()) {
            notifier = new QSocketNotifier(wakeRead, QSocketNotifier::Read, application);
            QObject::connect(notifier, &QSocketNotifier::destroyed, [] { notifier = nullptr; });
            QObject::connect(notifier, &QSocketNotifier::activated,
                             [] { RunPendingTermination(); });
        }
    }
    for (int signal : kSignals) InstallHandler(signal);
}

int TerminationWakeDescriptor() {
    return OnClosingThread() ? wakeRead : -1;
}

void RunPendingTermination() {
    const bool onClosingThread = OnClosingThread();
    // With the close taken back, a signal that came just before is read and
    // dropped, or the event loop would be woken for it again and again.
    if (!onClosingThread && registered.load()) return;
    unsigned char number = 0;
    ssize_t count;
    do {
        count = read(wakeRead, &number, 1);
    } while (count < 0 && errno == EINTR);
    // A signal that comes while the close runs has been read and is dropped:
    // the close is under way and ends the program by the first signal.
    if (!onClosingThread || count != 1 || closing) return;
    closing = true;
    registeredClose(number);
    EndBySignal(number);
}
