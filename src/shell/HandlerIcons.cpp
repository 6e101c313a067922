/*
 * Copies each compiled-in icon into the user's hicolor theme through UpdateFileContent. Its
 * callback sees the file's current state and returns the bytes to write, or nothing to leave the
 * file as it is. A resource the program cannot read is skipped without counting as a failure. A
 * failed write marks the result incomplete, but the remaining icons are still tried.
 */
#include "HandlerIcons.h"

#include <array>

#include "DesktopFiles.h"
#include "system/CompiledResources.h"
#include "system/DebugOutput.h"
#include "system/FileContent.h"
#include "system/FileSystem.h"

namespace {

constexpr size_t kIconBound = 4 * 1024 * 1024;
constexpr unsigned kIconPermissions = 0644;

struct IconFile {
    const char* resource;  // where the program holds it
    const char* place;     // where it goes in the icon theme
};

constexpr std::array<IconFile, 8> kIcons = {{
    {":/panelvue/icons/panelvue.svg", "scalable/apps/panelvue.svg"},
    {":/panelvue/hicolor/16x16/apps/panelvue.png", "16x16/apps/panelvue.png"},
    {":/panelvue/hicolor/24x24/apps/panelvue.png", "24x24/apps/panelvue.png"},
    {":/panelvue/hicolor/32x32/apps/panelvue.png", "32x32/apps/panelvue.png"},
    {":/panelvue/hicolor/48x48/apps/panelvue.png", "48x48/apps/panelvue.png"},
    {":/panelvue/hicolor/64x64/apps/panelvue.png", "64x64/apps/panelvue.png"},
    {":/panelvue/hicolor/128x128/apps/panelvue.png", "128x128/apps/panelvue.png"},
    {":/panelvue/hicolor/256x256/apps/panelvue.png", "256x256/apps/panelvue.png"},
}};

}  // namespace

bool InstallHandlerIcons(const std::string& dataHome) {
    const std::string theme = desktop_files::IconThemeFolder(dataHome);
    bool complete = true;
    bool changed = false;
    for (const IconFile& icon : kIcons) {
        std::optional<std::string> bytes = ReadCompiledResource(icon.resource);
        // Skipping here leaves complete true, so a missing resource never makes the function
        // report false.
        if (!bytes.has_value()) continue;
        const std::string path = theme + "/" + icon.place;
        FileUpdate update = UpdateFileContent(
            path, kIconBound, kIconPermissions,
            [&](const FileContent& current) -> std::optional<std::string> {
                // A path that exists but cannot be read is left alone; only an absent file, or one
                // whose bytes differ, is replaced.
                if (current.status == FileContent::Status::Unreadable) return std::nullopt;
                if (current.status == FileContent::Status::Read && current.bytes == *bytes)
                    return std::nullopt;
                return bytes;
            });
        // This is set only by an actual write, so the theme folder's time changes only when an
        // icon was new or different.
        changed = changed || update == FileUpdate::Written;
        if (update == FileUpdate::Failed) {
            DebugOutput("association: could not write " + path);
            complete = false;
        }
    }
    // Icon themes notice new icons by the theme folder's time.
    if (changed) TouchFolder(theme);
    return complete;
}
