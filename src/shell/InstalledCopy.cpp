/*
 * Decides, from the text of the program's path alone, whether an installed desktop entry already
 * covers it. For /usr/lib/panelvue/panelvue the share folder is /usr/share, which must appear
 * exactly in dataFolders and hold a readable applications/panelvue.desktop.
 */
#include "InstalledCopy.h"

#include <algorithm>

#include "strings/Strings.h"
#include "system/FileContent.h"

namespace {

constexpr size_t kEntryBound = 64 * 1024;

std::string ParentOf(const std::string& path) {
    size_t slash = path.rfind('/');
    // A path with no slash, or whose only slash is its first character, has no parent here.
    // Returning empty then makes the name checks fail.
    if (slash == std::string::npos || slash == 0) return {};
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool InstalledEntryVisible(const std::string& programPath,
                           const std::vector<std::string>& dataFolders) {
    const std::string programFolder = ParentOf(programPath);
    const std::string libraryFolder = ParentOf(programFolder);
    if (NameOf(programFolder) != strings::kDesktopFileName || NameOf(libraryFolder) != "lib")
        return false;
    const std::string share = ParentOf(libraryFolder) + "/share";
    if (std::find(dataFolders.begin(), dataFolders.end(), share) == dataFolders.end()) return false;
    const std::string entry =
        share + "/applications/" + std::string(strings::kDesktopFileName) + ".desktop";
    return ReadFileContent(entry, kEntryBound).status == FileContent::Status::Read;
}
