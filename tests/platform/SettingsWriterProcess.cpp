/*
 * Runs the settings writer tool as a child process whose standard input and output are one end of
 * a Unix socket pair, and keeps the other end as channel_. Go sends one byte to let the tool
 * write. WaitForFirstWrite reads the byte it sends back. Kill and Wait act only when the process
 * started. The destructor kills a started process and closes the channel.
 */
#include "SettingsWriterProcess.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

SettingsWriterProcess::SettingsWriterProcess(const std::string& valueName, int count) {
    // A failed socketpair or a failed start leaves process_ empty, so Started() is false and Kill
    // and Wait do nothing.
    int ends[2];
    // A socket rather than pipes: a send to a tool that has already ended
    // fails with EPIPE instead of raising SIGPIPE in the test.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
    try {
        process_.emplace(
            std::vector<std::string>{PANELVUE_SETTINGS_WRITER, valueName, std::to_string(count)},
            InheritedEnvironment(),
            ChildProcess::Streams{ends[1], ends[1], ChildProcess::kSameStream});
    } catch (const std::runtime_error&) {
        // Started() tells the test.
    }
    // Closing our copy of the tool's end lets recv see the end of the stream once the tool exits;
    // otherwise WaitForFirstWrite could block forever.
    close(ends[1]);
    channel_ = ends[0];
}

SettingsWriterProcess::~SettingsWriterProcess() {
    if (Started()) process_->Kill();
    if (channel_ >= 0) close(channel_);
}

void SettingsWriterProcess::Go() {
    send(channel_, "g", 1, MSG_NOSIGNAL);
}

bool SettingsWriterProcess::WaitForFirstWrite() {
    char written = 0;
    for (;;) {
        ssize_t count = recv(channel_, &written, 1, 0);
        // A recv cut short by a signal is retried; a return of 0 (the tool closed its end) or any
        // other error means no write was reported.
        if (count < 0 && errno == EINTR) continue;
        return count == 1;
    }
}

void SettingsWriterProcess::Kill() {
    if (Started()) process_->Signal(SIGKILL);
}

int SettingsWriterProcess::Wait() {
    if (!Started()) return 0;
    process_->Wait();
    // The status is -1 when the child gave none.
    return process_->WaitStatus().value_or(-1);
}

std::string ProcessStatusText(int status) {
    if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}
