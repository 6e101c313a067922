/*
 * Runs a program with its standard error on a close-on-exec pipe. The Pipe member is built first
 * so the spawn can dup its write end; the parent's copy is closed at once, and ReadError polls the
 * read end until there is data, the deadline passes or the stream ends.
 */
#include "support/ChildWithErrorPipe.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

ChildWithErrorPipe::Pipe::Pipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    readEnd = ends[0];
    writeEnd = ends[1];
}

ChildWithErrorPipe::Pipe::~Pipe() {
    if (writeEnd >= 0) close(writeEnd);
    close(readEnd);
}

ChildWithErrorPipe::ChildWithErrorPipe(const std::vector<std::string>& arguments,
                                       const std::vector<std::string>& environment)
    : process_(arguments, environment, ChildProcess::Streams{.error = pipe_.writeEnd}) {
    // Only the program writes into it now: its end is the stream's end.
    close(pipe_.writeEnd);
    // Marked closed so the Pipe destructor does not close it a second time.
    pipe_.writeEnd = -1;
}

ChildWithErrorPipe::~ChildWithErrorPipe() {
    process_.Kill();  // ended while its standard error is still read from
}

ChildWithErrorPipe::Reading ChildWithErrorPipe::ReadError(
    std::chrono::steady_clock::time_point deadline, std::string& text) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{pipe_.readEnd, POLLIN, 0};
        // A passed deadline gives a zero timeout, so poll only checks what is waiting.
        const int polled = poll(&ready, 1, static_cast<int>(std::max<int64_t>(left.count(), 0)));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return Reading::NothingYet;
        char chunk[4096];
        const ssize_t count = read(pipe_.readEnd, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        // read gives 0 once every copy of the write end is closed.
        if (count <= 0) return Reading::Ended;
        text.append(chunk, static_cast<size_t>(count));
        return Reading::Some;
    }
}

void ChildWithErrorPipe::TakeWaitingError(std::string& text) {
    // A deadline of now makes each poll return at once, so this stops as soon as the pipe is
    // empty.
    while (ReadError(std::chrono::steady_clock::now(), text) == Reading::Some) {
    }
}
