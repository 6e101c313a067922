/*
 * Lists an open folder through readdir. The descriptor becomes the DIR stream's, so closedir
 * releases it, or close does when fdopendir fails.
 */
#include "system/FolderNames.h"

#include <dirent.h>
#include <unistd.h>

#include <string_view>

std::vector<std::string> NamesIn(int folderFd) {
    std::vector<std::string> names;
    DIR* listing = fdopendir(folderFd);
    if (listing == nullptr) {
        close(folderFd);
        return names;
    }
    while (dirent* entry = readdir(listing)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    closedir(listing);
    return names;
}
