/*
 * Starts the thumbnailer binary with the given arguments, waits a bounded time, and records how it
 * ended and its peak memory.
 */
#include "ThumbnailerRun.h"

#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <stdexcept>

#include "support/ChildProcess.h"

const char* ThumbnailerPath() {
    return PANELVUE_THUMBNAILER;
}

ThumbnailerRun RunThumbnailer(const std::vector<std::string>& arguments, int seconds) {
    std::vector<std::string> words{ThumbnailerPath()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    ThumbnailerRun run;
    std::optional<ChildProcess> thumbnailer;
    try {
        thumbnailer.emplace(words, InheritedEnvironment(),
                            ChildProcess::Streams{.output = ChildProcess::kSameStream});
    } catch (const std::runtime_error&) {
        // A start that throws leaves every field at its default: status -1, not timed out, and
        // peakKib 0.
        return run;
    }
    if (!thumbnailer->WaitForExit(std::chrono::seconds(seconds))) {
        // Killed and returned at once, so status stays -1 and peakKib stays 0.
        thumbnailer->Kill();
        run.timedOut = true;
        return run;
    }
    const int status = thumbnailer->WaitStatus().value_or(-1);
    run.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKib = thumbnailer->PeakKib();
    return run;
}
