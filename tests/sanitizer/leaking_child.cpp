// A program whose one child leaks on purpose, run as an ordinary user when
// this program runs as root: the sanitizer run's report collection must find
// that leak, or a child's report would be lost without anybody noticing.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "support/TempFolder.h"
#include "support/Unprivileged.h"
#include "support/UnprivilegedAction.h"

namespace {

// Where the leaked block's address goes, so that the compiler keeps the
// allocation; cleared afterwards so that nothing reaches the block.
void* volatile sink = nullptr;

const UnprivilegedAction leak("leak", [](const std::vector<std::string>&) {
    sink = std::malloc(4096);
    sink = nullptr;
    std::printf("the child leaked 4096 bytes as user %d\n", static_cast<int>(geteuid()));
    return true;
});

bool AsItIs(int&, char**, const std::function<bool()>& run) {
    return run();
}

}  // namespace

int main(int argc, char** argv) {
    if (UnprivilegedAction::IsRequested(argc, argv))
        return UnprivilegedAction::RunFromCommandLine(argc, argv, AsItIs);
    const TempFolder folder;
    // The leak checker ends the child with a failure, so false is expected;
    // what counts is the report, which the caller looks for.
    const bool childSucceeded = RunUnprivileged(folder.path(), "leak", {});
    std::printf("the child %s\n", childSucceeded ? "succeeded" : "failed");
    return 0;
}
