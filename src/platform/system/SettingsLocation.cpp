/*
 * Maps a registry key path to its maker's folder, settings file and topmost key. The second path
 * component names a folder directly below the user's config folder.
 */
#include "system/SettingsLocation.h"

#include <string_view>
#include <vector>

#include "system/AsciiText.h"
#include "system/KeyPath.h"
#include "system/Places.h"

namespace {

// The maker becomes one folder name, so it must not step up, stay in place or reach deeper.
bool IsFolderName(std::string_view name) {
    return name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

}  // namespace

std::optional<SettingsLocation> SettingsLocation::ForKey(const std::string& keyPath) {
    std::optional<std::vector<std::string_view>> components = KeyPathComponents(keyPath);
    if (!components || components->size() < 2 ||
        !EqualsIgnoringAsciiCase((*components)[0], "Software") || !IsFolderName((*components)[1]))
        return std::nullopt;
    // Without a home there is no place of the user's own to write to.
    std::string configFolder = UserConfigFolder();
    if (configFolder.empty()) return std::nullopt;
    // A config folder of "/" is cleared so that the join gives "/Maker" rather than "//Maker".
    if (configFolder == "/") configFolder.clear();
    std::string_view maker = (*components)[1];
    SettingsLocation location;
    location.folder = configFolder + "/" + std::string(maker);
    location.file = location.folder + "/settings.reg";
    // Cut from keyPath itself, so "SOFTWARE\Maker\Reader" gives top "SOFTWARE\Maker" with the
    // caller's case kept.
    location.top = keyPath.substr(0, (*components)[0].size() + 1 + maker.size());
    return location;
}
