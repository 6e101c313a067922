#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SettingsValue {
    std::string name;  // empty for the key's default value, written as @
    uint32_t type = 0;
    std::vector<uint8_t> data;
};

// One [section] of the file: a key's path below HKEY_CURRENT_USER, such as
// "Software\Maker\Reader", and its values in the order they were first set.
struct SettingsSection {
    std::string path;
    std::vector<SettingsValue> values;
};

// The settings file's content: keys in the order they were first made, each
// with its values. Paths and names match without regard to ASCII case; the
// first spelling met is the one kept.
class SettingsDocument {
  public:
    // Bounds past which a file is taken for something other than settings,
    // so that a stray huge file is never read into memory whole.
    static constexpr size_t kMaxValueBytes = size_t{1} << 20;
    static constexpr size_t kMaxFileBytes = size_t{4} << 20;

    // The file's text: parsed again, it gives this same document.
    std::string Serialise() const;

    // True when the key has a section, or is the parent of a key that has one.
    bool HasKey(std::string_view path) const;
    // Gives the key a section, placed last, unless it has one already.
    void AddKey(std::string_view path);
    // Gives `path` a section, and every key from `top` down to it too, as a
    // registry would hold them. Keys that have one already are left as they are.
    void AddKeyBelow(std::string_view top, std::string_view path);
    const SettingsValue* FindValue(std::string_view keyPath, std::string_view name) const;
    // Replaces the value of that name whatever its type, or adds it last;
    // the key gets a section when it has none.
    void SetValue(std::string_view keyPath, std::string_view name, uint32_t type,
                  std::vector<uint8_t> data);

    const std::vector<SettingsSection>& Sections() const { return sections_; }

  private:
    const SettingsSection* FindSection(std::string_view path) const;
    size_t SectionFor(std::string_view path);

    std::vector<SettingsSection> sections_;
    // Lookups by lower-case path and name, so that a large file reads in
    // linear time however many keys and values it holds.
    std::unordered_map<std::string, size_t> sectionIndex_;
    std::vector<std::unordered_map<std::string, size_t>> valueIndex_;
};
