/*
 * Gives each settings test a store of its own by pointing XDG_CONFIG_HOME into a fresh temporary
 * folder. Its methods then write, read and list files in the maker's folder below that point.
 */
#include "SettingsSandbox.h"

#include <algorithm>
#include <filesystem>

#include "support/Fixtures.h"

// temp_ is declared before configHome_, so it already exists when its path is used here.
SettingsSandbox::SettingsSandbox() : configHome_("XDG_CONFIG_HOME", temp_ / "config") {}

void SettingsSandbox::WriteFile(const std::string& bytes) const {
    std::filesystem::create_directories(MakerFolder());
    WriteFileBytes(File(), bytes);
}

std::string SettingsSandbox::FileBytes() const {
    return ReadFileBytes(File());
}

std::vector<std::string> SettingsSandbox::AsideFiles() const {
    return NamesStartingWith("settings.reg.unreadable-");
}

std::vector<std::string> SettingsSandbox::TemporaryFiles() const {
    return NamesStartingWith("settings.reg.tmp-");
}

std::vector<std::string> SettingsSandbox::NamesStartingWith(std::string_view prefix) const {
    std::vector<std::string> names;
    std::error_code error;
    // With the error-code overload, a maker's folder that was never made gives an empty list
    // instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(MakerFolder(), error)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) names.push_back(name);
    }
    // Sorting makes the result independent of the order in which the directory is read.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}
