/*
 * Finds the settings file in the scratch home's config folder and lists the files beside it by
 * name prefix. The home is held by reference and must outlive the object. Every path is derived
 * from the home again on each call.
 */
#include "support/SettingsFile.h"

#include <algorithm>
#include <filesystem>

#include "support/FileBytes.h"
#include "support/ScratchHome.h"

SettingsFile::SettingsFile(const ScratchHome& home) : home_(home) {}

std::string SettingsFile::MakerFolder() const {
    return home_.ConfigFolder() + "/" + kMakerFolderName;
}

void SettingsFile::WriteFile(const std::string& bytes) const {
    std::filesystem::create_directories(MakerFolder());
    WriteFileBytes(File(), bytes);
}

std::string SettingsFile::FileBytes() const {
    return ReadFileBytes(File());
}

std::vector<std::string> SettingsFile::AsideFiles() const {
    return NamesStartingWith("settings.reg.unreadable-");
}

std::vector<std::string> SettingsFile::TemporaryFiles() const {
    return NamesStartingWith("settings.reg.tmp-");
}

std::vector<std::string> SettingsFile::NamesStartingWith(std::string_view prefix) const {
    std::vector<std::string> names;
    std::error_code error;
    // With an error code, a missing or unreadable folder gives an end iterator, so the result is
    // an empty list rather than an exception.
    for (const auto& entry : std::filesystem::directory_iterator(MakerFolder(), error)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) names.push_back(name);
    }
    // Sorted so that a test sees the same order whatever order the directory lists its entries in.
    std::sort(names.begin(), names.end());
    return names;
}

// The view's range ends before any terminating zero, so none is copied.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}
