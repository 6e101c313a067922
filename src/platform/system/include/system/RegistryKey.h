#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The user's settings, kept as keys holding typed, named values. Everything
// under HKEY_CURRENT_USER\Software\<Maker> lives in one text file,
// $XDG_CONFIG_HOME/<Maker>/settings.reg (~/.config when the variable is not
// an absolute path), which a person can read and edit. Keys outside
// Software\<Maker> have no file and cannot be opened or created.
//
// Every write replaces the file whole and atomically under a lock held from
// reading to renaming, so copies of the program running at once keep each
// other's values and a crash leaves the old file or the new one. A file that
// cannot be understood is renamed aside, never overwritten, and reads as
// empty. Key paths and value names are matched without regard to case.
enum class RegistryRoot { CurrentUser };

// What a key handle may do, as bit masks: reading values needs a readable
// file, writing them a writable file and folder.
namespace registry_access {
constexpr uint32_t kSetValue = 0x0002;
constexpr uint32_t kRead = 0x20019;
constexpr uint32_t kWrite = 0x20006;
constexpr uint32_t kReadWrite = 0x2001F;
}  // namespace registry_access

enum RegistryValueType : uint32_t {
    kRegString = 1,  // text, stored without its terminating zero
    kRegBinary = 3,
    kRegDword = 4,  // a 32-bit little-endian number
};

struct RegistryValueInfo {
    uint32_t type = 0;
    size_t size = 0;
};

class RegistryKey {
  public:
    // The key at `path` ("Software\Maker\..."), when it exists and the store
    // grants `access`; null otherwise.
    static std::unique_ptr<RegistryKey> Open(RegistryRoot root, const std::string& path,
                                             uint32_t access);
    // Opens the key, making it (and the file and folders it lives in) when it
    // does not exist yet; null when the store cannot be read, or cannot be
    // written while `access` asks to write.
    static std::unique_ptr<RegistryKey> Create(RegistryRoot root, const std::string& path,
                                               uint32_t access);

    ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    // The type and size of a value; nothing when it is absent or the key was
    // not opened for reading.
    std::optional<RegistryValueInfo> QueryValueInfo(const std::string& name) const;
    // The value's bytes (a string's without a terminating zero); nothing when
    // absent or unreadable.
    std::optional<std::vector<uint8_t>> QueryValue(const std::string& name) const;
    // Writes the value, replacing one of the same name whatever its type.
    // False when the key was not opened for writing or the file could not be
    // replaced; the old file is then left as it was.
    bool SetValue(const std::string& name, uint32_t type, const std::vector<uint8_t>& data);

    const std::string& Path() const { return path_; }

    // The file that holds the key at `path`, whether or not it exists yet;
    // empty for a path outside Software\<Maker>, which has no file.
    static std::string StoreFile(RegistryRoot root, const std::string& path);

  private:
    RegistryKey(std::string storeFolder, std::string topKey, std::string path, uint32_t access);
    // The value's type and bytes, read from the file now; nothing when it is
    // absent or the handle may not read.
    std::optional<std::pair<uint32_t, std::vector<uint8_t>>> ReadValue(
        const std::string& name) const;

    // Fixed when the key is opened: a later change of $XDG_CONFIG_HOME does
    // not move a key that is open.
    std::string storeFolder_;
    std::string topKey_;  // Software\<Maker>, the topmost key its file holds
    std::string path_;
    uint32_t access_;
};
