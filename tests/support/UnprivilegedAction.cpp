#include "support/UnprivilegedAction.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string_view>

namespace {

constexpr uid_t kNobody = 65534;

// Filled by static objects before main, read only afterwards.
std::map<std::string_view, UnprivilegedAction::Body>& Registered() {
    static std::map<std::string_view, UnprivilegedAction::Body> actions;
    return actions;
}

}  // namespace

UnprivilegedAction::UnprivilegedAction(const char* name, Body body) {
    Registered()[name] = body;
}

bool UnprivilegedAction::IsRequested(int argc, char** argv) {
    return argc >= 3 && std::strcmp(argv[1], kCommandLineFlag) == 0;
}

int UnprivilegedAction::RunFromCommandLine(int argc, char** argv, Surroundings surroundings) {
    const auto found = Registered().find(argv[2]);
    if (found == Registered().end()) {
        std::fprintf(stderr, "no unprivileged action named %s\n", argv[2]);
        return 3;
    }
    // Done first, while this run is a single thread: the rights go for every
    // thread there will ever be.
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
        return 2;
    // Dropping root leaves the run undumpable, or dumpable by root only where
    // fs.suid_dumpable is 2, and then no thread of its own may trace it: the
    // leak checker, which stops the run's threads by tracing them, could not
    // look at its memory. The action is the test's own code and keeps no
    // secret, so it is made traceable by its own user again.
    if (prctl(PR_SET_DUMPABLE, 1) != 0) return 2;
    const std::vector<std::string> arguments(argv + 3, argv + argc);
    const Body body = found->second;
    const bool done = surroundings(argc, argv, [&] { return body(arguments); });
    return done && !::testing::Test::HasFailure() ? 0 : 1;
}
