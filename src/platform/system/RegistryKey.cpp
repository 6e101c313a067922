#include "system/RegistryKey.h"

#include "system/SettingsFile.h"
#include "system/SettingsLocation.h"

namespace {

constexpr const char* kFileName = "settings.reg";
// Querying, enumerating and watching values and subkeys all need to read the file.
constexpr uint32_t kReadRights = 0x0001 | 0x0008 | 0x0010;
// Setting values and making subkeys both replace it.
constexpr uint32_t kWriteRights = 0x0002 | 0x0004;

// A value name the file can hold: quoted on one line, so no line breaks or
// other control characters (tab aside).
bool IsValueName(const std::string& name) {
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return false;
    }
    return true;
}

}  // namespace

std::string RegistryKey::StoreFile(RegistryRoot, const std::string& path) {
    std::optional<SettingsLocation> location = SettingsLocation::ForKey(path);
    return location ? location->folder + "/" + kFileName : std::string();
}

std::unique_ptr<RegistryKey> RegistryKey::Open(RegistryRoot, const std::string& path,
                                               uint32_t access) {
    std::optional<SettingsLocation> location = SettingsLocation::ForKey(path);
    if (!location) return nullptr;
    SettingsFile file(location->folder, kFileName);
    std::optional<SettingsDocument> document = file.Read();
    if (!document || !document->HasKey(path)) return nullptr;
    if ((access & kWriteRights) != 0 && !file.CanWrite()) return nullptr;
    return std::unique_ptr<RegistryKey>(
        new RegistryKey(location->folder, location->top, path, access));
}

std::unique_ptr<RegistryKey> RegistryKey::Create(RegistryRoot, const std::string& path,
                                                 uint32_t access) {
    std::optional<SettingsLocation> location = SettingsLocation::ForKey(path);
    if (!location) return nullptr;
    SettingsFile file(location->folder, kFileName);
    std::optional<SettingsDocument> document = file.Read();
    if (!document) return nullptr;
    if (!document->HasKey(path)) {
        bool made = file.Update([&](SettingsDocument& current) {
            if (current.HasKey(path)) return false;
            current.AddKeyBelow(location->top, path);
            return true;
        });
        if (!made) return nullptr;
    } else if ((access & kWriteRights) != 0 && !file.CanWrite()) {
        // As with opening: a key asked for writing in a store that takes no
        // writes is refused, not handed out half usable.
        return nullptr;
    }
    return std::unique_ptr<RegistryKey>(
        new RegistryKey(location->folder, location->top, path, access));
}

RegistryKey::RegistryKey(std::string storeFolder, std::string topKey, std::string path,
                         uint32_t access)
    : storeFolder_(std::move(storeFolder)),
      topKey_(std::move(topKey)),
      path_(std::move(path)),
      access_(access) {}

RegistryKey::~RegistryKey() = default;

std::optional<RegistryValueInfo> RegistryKey::QueryValueInfo(const std::string& name) const {
    auto value = ReadValue(name);
    if (!value) return std::nullopt;
    return RegistryValueInfo{value->first, value->second.size()};
}

std::optional<std::vector<uint8_t>> RegistryKey::QueryValue(const std::string& name) const {
    auto value = ReadValue(name);
    if (!value) return std::nullopt;
    return std::move(value->second);
}

bool RegistryKey::SetValue(const std::string& name, uint32_t type,
                           const std::vector<uint8_t>& data) {
    if ((access_ & registry_access::kSetValue) == 0 || !IsValueName(name)) return false;
    std::vector<uint8_t> stored = data;
    // Text is kept without its terminating zero, which a caller may have counted in.
    if (type == kRegString && !stored.empty() && stored.back() == 0) stored.pop_back();
    if (stored.size() > SettingsDocument::kMaxValueBytes) return false;
    return SettingsFile(storeFolder_, kFileName).Update([&](SettingsDocument& document) {
        // Another copy may have rebuilt the file without this key meanwhile.
        if (!document.HasKey(path_)) document.AddKeyBelow(topKey_, path_);
        document.SetValue(path_, name, type, std::move(stored));
        return true;
    });
}

std::optional<std::pair<uint32_t, std::vector<uint8_t>>> RegistryKey::ReadValue(
    const std::string& name) const {
    if ((access_ & kReadRights) == 0) return std::nullopt;
    std::optional<SettingsDocument> document = SettingsFile(storeFolder_, kFileName).Read();
    if (!document) return std::nullopt;
    const SettingsValue* value = document->FindValue(path_, name);
    if (value == nullptr) return std::nullopt;
    return std::make_pair(value->type, value->data);
}
