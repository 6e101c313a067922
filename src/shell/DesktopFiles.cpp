/*
 * Joins the user's data or config folder with fixed names; nothing is checked or created, so an
 * empty dataHome would give "/applications".
 */
#include "DesktopFiles.h"

#include "strings/Strings.h"

namespace desktop_files {

std::string ApplicationsFolder(const std::string& dataHome) {
    return dataHome + "/applications";
}

std::string EntryPath(const std::string& dataHome) {
    return ApplicationsFolder(dataHome) + "/" + strings::kDesktopFileName + ".desktop";
}

std::string IconThemeFolder(const std::string& dataHome) {
    return dataHome + "/icons/hicolor";
}

std::string HandlerListPath(const std::string& configHome) {
    return configHome + "/mimeapps.list";
}

}  // namespace desktop_files
