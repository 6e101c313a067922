/*
 * Makes a unique folder with mkdtemp under a base folder and points XDG_CONFIG_HOME at it. The
 * destructor removes the folder with everything in it.
 */
#include "support/RunSettingsFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

RunSettingsFolder::RunSettingsFolder() {
    const char* given = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute path is used as the base; an unset, empty or relative value falls back to
    // the system's temporary folder.
    std::filesystem::path base = given != nullptr && given[0] == '/'
                                     ? std::filesystem::path(given)
                                     : std::filesystem::temp_directory_path();
    std::error_code ignored;
    std::filesystem::create_directories(base, ignored);
    std::string pattern = (base / "run-XXXXXX").string();
    // When mkdtemp fails, path_ stays empty, so the environment is left as it was and the
    // destructor removes nothing.
    if (mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
}

RunSettingsFolder::~RunSettingsFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}
