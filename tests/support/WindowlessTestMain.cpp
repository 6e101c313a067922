// Test entry point for the layers without windows: no toolkit application,
// so that their test programs link no toolkit either.
#include <gtest/gtest.h>

#include "support/ScratchHome.h"
#include "support/UnprivilegedAction.h"

namespace {

bool AsItIs(int&, char**, const std::function<bool()>& run) {
    return run();
}

}  // namespace

int main(int argc, char** argv) {
    // A fresh run for one action of a test: the test's home, which it passes
    // on in the environment, stays the one in use.
    if (UnprivilegedAction::IsRequested(argc, argv))
        return UnprivilegedAction::RunFromCommandLine(argc, argv, AsItIs);
    // Every run of a test program in a home of its own (see QtTestMain.cpp).
    ScratchHome home;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
