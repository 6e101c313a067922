/*
 * Makes a private temporary home with mkdtemp and gives a program its four XDG folders inside it
 * through Environment. It can also seed the home from what an earlier home holds. The destructor
 * deletes the whole tree.
 */
#include "ScratchHome.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

ScratchHome::ScratchHome() {
    std::string pattern = (fs::temp_directory_path() / "panelvue-start-XXXXXX").string();
    // mkdtemp writes the made folder's name over the XXXXXX in the string itself, so pattern then
    // holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a home folder");
    path_ = pattern;
    for (const char* folder : {"data", "config", "cache", "runtime"})
        fs::create_directory(path_ / folder);
    // The toolkit ignores (and warns about) a runtime folder others may enter.
    fs::permissions(path_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
}

ScratchHome::~ScratchHome() {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void ScratchHome::TakeFirstStartLeftovers(const ScratchHome& earlier) const {
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    for (const char* part :
         {"data/applications", "data/icons", "config/mimeapps.list", "config/Marrowdale"}) {
        // Any part the earlier run did not leave is skipped.
        if (!fs::exists(earlier.path_ / part)) continue;
        if (fs::is_directory(earlier.path_ / part)) fs::create_directories(path_ / part);
        fs::copy(earlier.path_ / part, path_ / part, options);
    }
}

std::vector<std::string> ScratchHome::Environment() const {
    return {"HOME=" + path_.string(), "XDG_DATA_HOME=" + (path_ / "data").string(),
            "XDG_CONFIG_HOME=" + (path_ / "config").string(),
            "XDG_CACHE_HOME=" + (path_ / "cache").string(),
            "XDG_RUNTIME_DIR=" + (path_ / "runtime").string()};
}
