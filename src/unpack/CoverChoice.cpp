#include "unpack/CoverChoice.h"

#include <string_view>
#include <unordered_set>

#include "unpack/PageRule.h"

namespace {

// The file the name unpacks to, as the extractor writes it: empty parts and
// "." are nothing, and a ".." never climbs out of the work folder. Its parts
// are joined by "/", so that two names of the same file give the same path.
std::string UnpackedPath(std::string_view name) {
    std::string path;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (!part.empty() && part != "." && part != "..") {
            if (!path.empty()) path += '/';
            path.append(part);
        }
        start = end + 1;
    }
    return path;
}

// A page file in folders the reader collects pages from.
bool IsPageAt(std::string_view path) {
    size_t start = 0;
    for (size_t slash = path.find('/'); slash != std::string_view::npos;
         slash = path.find('/', start)) {
        if (!IsBookFolder(path.substr(start, slash - start))) return false;
        start = slash + 1;
    }
    return IsPageName(path.substr(start));
}

// Whether the page at `a` is collected before the one at `b`: depth first,
// the entries of each folder they share taken in the page rule's order.
bool CollectedBefore(std::string_view a, std::string_view b) {
    for (;;) {
        const size_t aSlash = a.find('/');
        const size_t bSlash = b.find('/');
        const ListedName aPart{a.substr(0, aSlash), aSlash != std::string_view::npos};
        const ListedName bPart{b.substr(0, bSlash), bSlash != std::string_view::npos};
        if (aPart.isFolder != bPart.isFolder || aPart.name != bPart.name)
            return TakenBefore(aPart, bPart);
        if (!aPart.isFolder) return false;
        a.remove_prefix(aSlash + 1);
        b.remove_prefix(bSlash + 1);
    }
}

}  // namespace

// The folder tree the names would unpack into is never built: an archive of
// names made of thousands of one-letter folders would make it cost a hundred
// times the names' own bytes. Page 1 is instead the page that no other page
// is collected before, found by comparing paths, so the memory taken is
// that of the paths.
std::optional<size_t> ChooseCover(const std::vector<ArchiveName>& names) {
    // A name the archive holds twice unpacks once, the later entry over the
    // earlier: from the end, the first entry of each path decides.
    std::unordered_set<std::string> decided;
    std::optional<size_t> cover;
    const std::string* coverPath = nullptr;
    for (size_t index = names.size(); index-- > 0;) {
        const ArchiveName& name = names[index];
        if (name.path.empty() || name.path.back() == '/') continue;  // a folder
        std::string path = UnpackedPath(name.path);
        if (path.empty()) continue;
        const auto [decision, first] = decided.insert(std::move(path));
        if (!first || name.isLink || name.isEmpty || !IsPageAt(*decision)) continue;
        // The set's elements stay where they are as it grows.
        if (coverPath == nullptr || CollectedBefore(*decision, *coverPath)) {
            cover = index;
            coverPath = &*decision;
        }
    }
    return cover;
}
