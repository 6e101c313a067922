#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

// The key every settings test works under, and the folder its file lives in.
inline constexpr const char* kMakerKey = "Software\\Marrowdale";
inline constexpr const char* kMakerFolderName = "Marrowdale";

// A settings store of the test's own: $XDG_CONFIG_HOME points into a fresh
// temporary folder (not made yet) for the object's lifetime.
class SettingsSandbox {
  public:
    SettingsSandbox();

    const TempFolder& Temp() const { return temp_; }
    std::string ConfigFolder() const { return temp_ / "config"; }
    std::string MakerFolder() const { return ConfigFolder() + "/" + kMakerFolderName; }
    std::string File() const { return MakerFolder() + "/settings.reg"; }

    // Puts `bytes` in settings.reg, making the folders first.
    void WriteFile(const std::string& bytes) const;
    std::string FileBytes() const;
    // Names in the maker's folder that settings.reg was moved aside to, and
    // temporary files of unfinished writes.
    std::vector<std::string> AsideFiles() const;
    std::vector<std::string> TemporaryFiles() const;

  private:
    std::vector<std::string> NamesStartingWith(std::string_view prefix) const;

    TempFolder temp_;
    ScopedEnvironment configHome_;
};

std::vector<uint8_t> Bytes(std::string_view text);
