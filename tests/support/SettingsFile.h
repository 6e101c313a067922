#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ScratchHome;

// The key every settings test works under, and the folder its file lives in.
inline constexpr const char* kMakerKey = "Software\\Marrowdale";
inline constexpr const char* kMakerFolderName = "Marrowdale";

// The settings file the program keeps in a scratch home's config folder, and
// the files it leaves beside it: the ones an unreadable file was moved aside
// to, and the temporary files of unfinished writes.
class SettingsFile {
  public:
    explicit SettingsFile(const ScratchHome& home);

    const ScratchHome& Home() const { return home_; }
    std::string MakerFolder() const;
    std::string File() const { return MakerFolder() + "/settings.reg"; }

    // Puts `bytes` in settings.reg, making the folders first.
    void WriteFile(const std::string& bytes) const;
    std::string FileBytes() const;
    std::vector<std::string> AsideFiles() const;
    std::vector<std::string> TemporaryFiles() const;

  private:
    std::vector<std::string> NamesStartingWith(std::string_view prefix) const;

    const ScratchHome& home_;
};

// A settings value's bytes as written: text without its terminating zero.
std::vector<uint8_t> Bytes(std::string_view text);
