#pragma once

#include <functional>
#include <string>
#include <vector>

// Something a test has done by a fresh run of its own test program, as an
// ordinary user (see RunUnprivileged). A test file registers each such action
// under a name with a static object; the fresh run finds it by that name and
// gives it the arguments the test passed, as strings. The action tells
// whether it did what it was meant to; a failed gtest expectation inside it
// counts as a failure too, and is printed by the fresh run.
class UnprivilegedAction {
  public:
    using Body = bool (*)(const std::vector<std::string>& arguments);
    // What the test program's main sets up around its tests (a toolkit
    // application, or nothing), put around an action's run as well.
    using Surroundings = bool (*)(int& argc, char** argv, const std::function<bool()>& run);

    UnprivilegedAction(const char* name, Body body);
    UnprivilegedAction(const UnprivilegedAction&) = delete;
    UnprivilegedAction& operator=(const UnprivilegedAction&) = delete;

    // The first argument that makes the test program run an action instead
    // of its tests: the action's name and its arguments follow.
    static constexpr const char* kCommandLineFlag = "--unprivileged-action";

    // Whether the program was started with kCommandLineFlag. If so,
    // RunFromCommandLine gives up the superuser's rights (when it has them),
    // runs the named action in `surroundings` and returns the program's exit
    // status, 0 for success.
    static bool IsRequested(int argc, char** argv);
    static int RunFromCommandLine(int argc, char** argv, Surroundings surroundings);
};
