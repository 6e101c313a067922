#include "system/SettingsLocation.h"

#include <string_view>
#include <vector>

#include "platform/Places.h"
#include "system/AsciiText.h"

namespace {

// The components of a key path; nothing when one is empty or holds a control
// character, which could not be written on the file's one line per key.
std::optional<std::vector<std::string_view>> Components(std::string_view path) {
    std::vector<std::string_view> components;
    for (size_t start = 0;;) {
        size_t slash = path.find('\\', start);
        std::string_view component = path.substr(start, slash - start);
        if (component.empty()) return std::nullopt;
        for (char c : component) {
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
        }
        components.push_back(component);
        if (slash == std::string_view::npos) return components;
        start = slash + 1;
    }
}

bool IsFolderName(std::string_view name) {
    return name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

}  // namespace

std::optional<SettingsLocation> SettingsLocation::ForKey(const std::string& keyPath) {
    std::optional<std::vector<std::string_view>> components = Components(keyPath);
    if (!components || components->size() < 2 ||
        !EqualsIgnoringAsciiCase((*components)[0], "Software") || !IsFolderName((*components)[1]))
        return std::nullopt;
    // Without a home there is no place of the user's own to write to.
    std::string configFolder = UserConfigFolder();
    if (configFolder.empty()) return std::nullopt;
    if (configFolder == "/") configFolder.clear();
    std::string_view maker = (*components)[1];
    SettingsLocation location;
    location.folder = configFolder + "/" + std::string(maker);
    location.file = location.folder + "/settings.reg";
    location.top = keyPath.substr(0, (*components)[0].size() + 1 + maker.size());
    return location;
}
