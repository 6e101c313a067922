#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct StoredValue {
    uint32_t type = 0;
    std::vector<uint8_t> data;
};

// The maker's settings key as the program stores it, in whatever config
// folder this process is pointed at (a ScratchHome's): values put in and
// read back through the program's own settings store.
class MakerSettings {
  public:
    void Put(const std::string& name, uint32_t type, const std::vector<uint8_t>& data) const;
    // The value as stored now; nothing when it (or the key) is absent.
    std::optional<StoredValue> Get(const std::string& name) const;
    bool KeyExists() const;
};
