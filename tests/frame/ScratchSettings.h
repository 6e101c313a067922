#pragma once

// The maker's settings key in a folder of the test's own, with a way to put
// values in and read them back as the program stores them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "strings/Strings.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"
#include "system/RegistryKey.h"

struct StoredValue {
    uint32_t type = 0;
    std::vector<uint8_t> data;
};

class ScratchSettings {
  public:
    std::string File() const { return folder_.path() + "/Marrowdale/settings.reg"; }

    void Put(const std::string& name, uint32_t type, const std::vector<uint8_t>& data) const {
        auto key = RegistryKey::Create(RegistryRoot::CurrentUser, strings::kMakerSettingsPath,
                                       registry_access::kReadWrite);
        if (key != nullptr) key->SetValue(name, type, data);
    }

    // The value as stored now; nothing when it (or the key) is absent.
    std::optional<StoredValue> Get(const std::string& name) const {
        auto key = RegistryKey::Open(RegistryRoot::CurrentUser, strings::kMakerSettingsPath,
                                     registry_access::kRead);
        if (key == nullptr) return std::nullopt;
        auto info = key->QueryValueInfo(name);
        auto data = key->QueryValue(name);
        if (!info.has_value() || !data.has_value()) return std::nullopt;
        return StoredValue{info->type, *data};
    }

    bool KeyExists() const {
        return RegistryKey::Open(RegistryRoot::CurrentUser, strings::kMakerSettingsPath,
                                 registry_access::kRead) != nullptr;
    }

  private:
    TempFolder folder_;
    ScopedEnvironment environment_{"XDG_CONFIG_HOME", folder_.path()};
};
