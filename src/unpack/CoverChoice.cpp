#include "unpack/CoverChoice.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string_view>

#include "unpack/NaturalOrder.h"
#include "unpack/PageCollection.h"

namespace {

constexpr std::string_view kMacMetadataFolder = "__MACOSX";

struct NaturalOrderOfNames {
    bool operator()(const std::string& a, const std::string& b) const { return NaturalLess(a, b); }
};

// The folder tree the names would unpack into: each folder's subfolders and
// its page files, by name.
struct Folder {
    std::map<std::string, std::unique_ptr<Folder>, NaturalOrderOfNames> folders;
    std::map<std::string, size_t, NaturalOrderOfNames> pages;
};

// The path's parts as the extractor writes them: empty parts and "." are
// nothing, and a ".." never climbs out of the work folder.
std::vector<std::string> PartsOf(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != "." && part != "..") parts.emplace_back(part);
        start = end + 1;
    }
    return parts;
}

Folder& FolderAt(Folder& root, const std::vector<std::string>& parts, size_t count) {
    Folder* folder = &root;
    for (size_t i = 0; i < count; ++i) {
        std::unique_ptr<Folder>& child = folder->folders[parts[i]];
        if (child == nullptr) child = std::make_unique<Folder>();
        folder = child.get();
    }
    return *folder;
}

bool IsBookFolder(const std::string& name) {
    return name.front() != '.' && name != kMacMetadataFolder;
}

std::optional<size_t> FirstPage(const Folder& folder) {
    for (const auto& [name, child] : folder.folders) {
        if (!IsBookFolder(name)) continue;
        if (std::optional<size_t> page = FirstPage(*child)) return page;
    }
    if (folder.pages.empty()) return std::nullopt;
    return folder.pages.begin()->second;
}

}  // namespace

std::optional<size_t> ChooseCover(const std::vector<ArchiveName>& names) {
    Folder root;
    for (size_t index = 0; index < names.size(); ++index) {
        const ArchiveName& name = names[index];
        std::vector<std::string> parts = PartsOf(name.path);
        if (parts.empty()) continue;
        const bool isFolder = name.path.back() == '/';
        if (isFolder) {
            FolderAt(root, parts, parts.size());
            continue;
        }
        Folder& folder = FolderAt(root, parts, parts.size() - 1);
        // A name the archive holds twice unpacks once, the later entry over
        // the earlier.
        if (!name.isLink && !name.isEmpty && IsPageName(parts.back()))
            folder.pages[parts.back()] = index;
        else
            folder.pages.erase(parts.back());
    }
    return FirstPage(root);
}
