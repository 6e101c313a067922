/*
 * Prepares the scratch home's folders and locks its runtime folder to the owner. For this
 * process's scope, it also keeps one ScopedEnvironment per setting from Environment() for the
 * object's life. TakeFirstStartLeftovers copies chosen parts of another home into this one.
 */
#include "support/ScratchHome.h"

#include <filesystem>

namespace fs = std::filesystem;

ScratchHome::ScratchHome(Folders folders, Scope scope) {
    if (folders == Folders::Made) {
        for (const std::string& folder : {DataFolder(), ConfigFolder(), CacheFolder()})
            fs::create_directory(folder);
    }
    // The toolkit ignores (and warns about) a runtime folder others may enter.
    fs::permissions(RuntimeFolder(), fs::perms::owner_all, fs::perm_options::replace);
    // Other programs get the settings only through Environment(), so nothing is set in this
    // process.
    if (scope == Scope::OtherProcessesOnly) return;
    for (const std::string& setting : Environment()) {
        const size_t equals = setting.find('=');
        // Split at the first '=': "HOME=/tmp/x" gives the name HOME and the value /tmp/x.
        pointed_.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
    }
}

std::vector<std::string> ScratchHome::Environment() const {
    return {"HOME=" + path(), "XDG_DATA_HOME=" + DataFolder(), "XDG_CONFIG_HOME=" + ConfigFolder(),
            "XDG_CACHE_HOME=" + CacheFolder(), "XDG_RUNTIME_DIR=" + RuntimeFolder()};
}

void ScratchHome::TakeFirstStartLeftovers(const ScratchHome& earlier) const {
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    for (const char* part :
         {"data/applications", "data/icons", "config/mimeapps.list", "config/Marrowdale"}) {
        const fs::path from = earlier / part;
        const fs::path to = *this / part;
        // A part the earlier start did not leave is skipped rather than copied.
        if (!fs::exists(from)) continue;
        // create_directories also makes missing parents, such as data in a home whose folders were
        // left to the program.
        if (fs::is_directory(from)) fs::create_directories(to);
        fs::copy(from, to, options);
    }
}
