#include "ToolkitScreen.h"

#include <cstdlib>
#include <filesystem>

namespace {

// The X authority a client finds by default in the user's own home, which a
// program started with a home of its own would not look in.
std::string XAuthority() {
    if (const char* named = std::getenv("XAUTHORITY")) return named;
    const char* home = std::getenv("HOME");
    if (home == nullptr) return {};
    const std::filesystem::path inHome = std::filesystem::path(home) / ".Xauthority";
    return std::filesystem::exists(inHome) ? inHome.string() : std::string();
}

}  // namespace

std::vector<std::string> ToolkitScreen::Environment() const {
    std::vector<std::string> settings = {"QT_QPA_PLATFORM=" + platform};
    if (display.empty()) return settings;
    settings.push_back("DISPLAY=" + display);
    const std::string authority = XAuthority();
    if (!authority.empty()) settings.push_back("XAUTHORITY=" + authority);
    return settings;
}

std::vector<std::string> ToolkitScreen::Replaced() {
    return {"QT_QPA_PLATFORM=", "DISPLAY=", "XAUTHORITY=", "WAYLAND_DISPLAY="};
}
