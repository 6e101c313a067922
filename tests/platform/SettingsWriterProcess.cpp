#include "SettingsWriterProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

extern char** environ;

SettingsWriterProcess::SettingsWriterProcess(const std::string& valueName, int count) {
    int ends[2];
    // A socket rather than pipes: a send to a tool that has already ended
    // fails with EPIPE instead of raising SIGPIPE in the test.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    std::string program = PANELVUE_SETTINGS_WRITER;
    std::string countText = std::to_string(count);
    std::vector<char*> arguments = {program.data(), const_cast<char*>(valueName.c_str()),
                                    countText.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments.data(), environ) == 0)
        pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    channel_ = ends[0];
}

SettingsWriterProcess::~SettingsWriterProcess() {
    if (Started() && !reaped_) {
        Kill();
        Wait();
    }
    if (channel_ >= 0) close(channel_);
}

void SettingsWriterProcess::Go() {
    send(channel_, "g", 1, MSG_NOSIGNAL);
}

bool SettingsWriterProcess::WaitForFirstWrite() {
    char written = 0;
    for (;;) {
        ssize_t count = recv(channel_, &written, 1, 0);
        if (count < 0 && errno == EINTR) continue;
        return count == 1;
    }
}

void SettingsWriterProcess::Kill() {
    if (Started() && !reaped_) kill(pid_, SIGKILL);
}

int SettingsWriterProcess::Wait() {
    if (!Started() || reaped_) return status_;
    while (waitpid(pid_, &status_, 0) < 0) {
        if (errno != EINTR) break;
    }
    reaped_ = true;
    return status_;
}

std::string ProcessStatusText(int status) {
    if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}
