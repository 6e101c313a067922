// Test entry point: a toolkit application on the offscreen platform, so that
// window tests run without a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/UnprivilegedAction.h"

namespace {

// Each test program keeps its settings in a folder of its own, made fresh and
// removed at the end: a window closed by one test would otherwise come back
// in another test's placement, and tests running at once would share a file.
class OwnSettingsFolder {
  public:
    OwnSettingsFolder() {
        const char* given = std::getenv("XDG_CONFIG_HOME");
        std::filesystem::path base = given != nullptr && given[0] == '/'
                                         ? std::filesystem::path(given)
                                         : std::filesystem::temp_directory_path();
        std::error_code ignored;
        std::filesystem::create_directories(base, ignored);
        std::string pattern = (base / "run-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        path_ = pattern;
        setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
    }
    ~OwnSettingsFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }

  private:
    std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A fresh run for one action of a test: the test's settings folder, which
    // it passes on in the environment, stays the one in use.
    if (UnprivilegedAction::IsRequested(argc, argv))
        return UnprivilegedAction::RunFromCommandLine(argc, argv);
    OwnSettingsFolder settings;
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
