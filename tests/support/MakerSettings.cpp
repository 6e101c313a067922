/*
 * Reads and writes values under the maker's settings path in the current user's registry root,
 * opening a fresh key for each call rather than keeping one open.
 */
#include "support/MakerSettings.h"

#include "strings/Strings.h"
#include "system/RegistryKey.h"

void MakerSettings::Put(const std::string& name, uint32_t type,
                        const std::vector<uint8_t>& data) const {
    // Create opens the key and makes it when absent; if that fails, the value is dropped without a
    // report.
    auto key = RegistryKey::Create(RegistryRoot::CurrentUser, strings::kMakerSettingsPath,
                                   registry_access::kReadWrite);
    if (key != nullptr) key->SetValue(name, type, data);
}

std::optional<StoredValue> MakerSettings::Get(const std::string& name) const {
    auto key = RegistryKey::Open(RegistryRoot::CurrentUser, strings::kMakerSettingsPath,
                                 registry_access::kRead);
    if (key == nullptr) return std::nullopt;
    auto info = key->QueryValueInfo(name);
    auto data = key->QueryValue(name);
    // Both the type and the bytes must be readable; either missing counts as the value being
    // absent.
    if (!info.has_value() || !data.has_value()) return std::nullopt;
    return StoredValue{info->type, *data};
}

bool MakerSettings::KeyExists() const {
    // Opened read-only, so checking never makes the key.
    return RegistryKey::Open(RegistryRoot::CurrentUser, strings::kMakerSettingsPath,
                             registry_access::kRead) != nullptr;
}
