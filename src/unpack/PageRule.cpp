#include "unpack/PageRule.h"

#include "system/AsciiText.h"
#include "unpack/NaturalOrder.h"

namespace {

constexpr std::string_view kMacMetadataFolder = "__MACOSX";

}  // namespace

bool IsPageName(std::string_view name) {
    // Archives packed on a Mac carry "._<name>" beside each file: its
    // metadata, not a picture, though it keeps the picture's extension.
    if (name.starts_with("._")) return false;
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view extension = name.substr(dot + 1);
    return EqualsIgnoringAsciiCase(extension, "jpg") || EqualsIgnoringAsciiCase(extension, "jpeg");
}

bool IsBookFolder(std::string_view name) {
    return !name.starts_with('.') && name != kMacMetadataFolder;
}

bool TakenBefore(const ListedName& a, const ListedName& b) {
    if (a.isFolder != b.isFolder) return a.isFolder;
    return NaturalLess(a.name, b.name);
}
