/*
 * Gathers an unpacked comic's page files by walking its folder tree depth first, with each
 * folder's entries sorted by the page rule. Empty page files can then be dropped.
 */
#include "unpack/PageCollection.h"

#include <algorithm>

#include "system/FileSystem.h"
#include "unpack/PageRule.h"

namespace {

std::string JoinPath(const std::string& folder, const std::string& name) {
    // No slash is doubled when the folder already ends in one. The folder is never empty here, so
    // back() is valid.
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

ListedName Listed(const FolderEntry& entry) {
    return ListedName{entry.name, entry.kind == FolderEntry::Kind::Folder};
}

}  // namespace

void CollectPages(PageList& pages, const std::string& folder) {
    if (folder.empty()) return;
    std::vector<FolderEntry> entries = ListFolder(folder);
    // The file system lists a folder in no useful order; readers expect the
    // order of the names as a person reads them.
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        return TakenBefore(Listed(a), Listed(b));
    });
    for (const FolderEntry& entry : entries) {
        // The page rule sorts folders before files, so a subfolder's pages come before the files
        // beside it.
        if (entry.kind == FolderEntry::Kind::Folder && IsBookFolder(entry.name))
            CollectPages(pages, JoinPath(folder, entry.name));
        else if (entry.kind == FolderEntry::Kind::File && IsPageName(entry.name))
            pages.push_back(JoinPath(folder, entry.name));
    }
}

void DropEmptyPages(PageList& pages) {
    std::erase_if(pages, [](const std::string& page) { return RegularFileSize(page) == 0; });
}
