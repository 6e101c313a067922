// Test entry point: a toolkit application on the offscreen platform, so that
// window tests run without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "support/ScratchHome.h"
#include "support/UnprivilegedAction.h"

namespace {

bool InToolkit(int& argc, char** argv, const std::function<bool()>& run) {
    QApplication toolkit(argc, argv);
    return run();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A fresh run for one action of a test: the test's home, which it passes
    // on in the environment, stays the one in use.
    if (UnprivilegedAction::IsRequested(argc, argv))
        return UnprivilegedAction::RunFromCommandLine(argc, argv, InToolkit);
    // Every run of a test program in a home of its own, made before the
    // toolkit reads its folders: a window closed by one test would otherwise
    // come back in another's placement, and programs running at once would
    // share files. Gone when the run ends, a listing of the tests included.
    ScratchHome home;
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
