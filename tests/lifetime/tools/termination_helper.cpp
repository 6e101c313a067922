// A program that registers a termination close and then waits on a hidden
// child, as the reader waits while it unpacks. Its close writes to the file
// named by the first argument and, in the middle of it, signals the program
// again and waits on a second child, so that the second signal is there to be
// acted on. Prints "ready" once the close is registered and the wait begins.
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "system/HiddenProcess.h"
#include "system/TerminationSignals.h"

namespace {

void Append(const std::string& file, const std::string& line) {
    if (FILE* out = std::fopen(file.c_str(), "a")) {
        std::fputs((line + "\n").c_str(), out);
        std::fclose(out);
    }
}

void WaitToTheEnd(HiddenProcess& child) {
    char buffer[256];
    while (child.Wait(INT_MAX) == HiddenProcess::WaitResult::TimedOut)
        while (child.ReadAvailable(buffer, sizeof buffer) > 0) {
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string record = argv[1];
    OnTerminationSignal([record](int signal) {
        Append(record, "close " + std::to_string(signal));
        kill(getpid(), SIGINT);
        HiddenProcess shortChild;
        if (shortChild.StartProgram({"/bin/sleep", "0.2"})) WaitToTheEnd(shortChild);
        HiddenProcess::EndAllRunning();
        Append(record, "closed");
    });
    HiddenProcess child;
    if (!child.StartProgram({"/bin/sleep", "600"})) return 3;
    std::puts("ready");
    std::fflush(stdout);
    WaitToTheEnd(child);
    return 4;  // the sleep ended: nothing came to end the program
}
