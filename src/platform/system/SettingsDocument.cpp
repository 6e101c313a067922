/*
 * Holds registry-style keys as sections in the order they were added, each with its values, and
 * writes them as a registry editor export. Indexes keyed by ASCII-lowercased text make lookups
 * ignore case: one maps a path to its section's position, the other, parallel to the sections,
 * maps value names to positions. Nothing is removed, so positions stay valid.
 */
#include "system/SettingsDocument.h"

#include <cstdio>

#include "system/AsciiText.h"
#include "system/RegistryKey.h"
#include "system/WellFormedUtf8.h"

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
// Sections store paths without this prefix; it is added only when writing.
constexpr std::string_view kRoot = "HKEY_CURRENT_USER\\";
// Long byte lists are wrapped as the registry editor wraps them, so that the
// file stays readable in an editor that does not wrap.
constexpr size_t kWrapColumn = 77;

// Only quotes and backslashes are escaped: say "hi" becomes "say \"hi\"".
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::string HexByte(uint8_t byte) {
    constexpr char kDigits[] = "0123456789abcdef";
    return {kDigits[byte >> 4], kDigits[byte & 0xF]};
}

void AppendByteList(std::string& out, size_t lineStart, const std::vector<uint8_t>& data) {
    for (size_t i = 0; i < data.size(); ++i) {
        out += HexByte(data[i]);
        if (i + 1 == data.size()) break;
        out += ',';
        // Breaks only after a comma, once the line from lineStart reaches the wrap column; the
        // first line counts the value's name too.
        if (out.size() - lineStart >= kWrapColumn) {
            out += "\\\n  ";
            lineStart = out.size() - 2;
        }
    }
}

void AppendValue(std::string& out, const SettingsValue& value) {
    size_t lineStart = out.size();
    out += value.name.empty() ? std::string("@") : Quoted(value.name);
    out += '=';
    std::string_view text(reinterpret_cast<const char*>(value.data.data()), value.data.size());
    if (value.type == kRegString && IsPrintableUtf8(text, true)) {
        out += Quoted(text);
    } else if (value.type == kRegDword && value.data.size() == 4) {
        // Little-endian: bytes 01 02 00 00 give 00000201. The last byte is widened first so its
        // shift by 24 stays unsigned.
        uint32_t number = value.data[0] | value.data[1] << 8 | value.data[2] << 16 |
                          static_cast<uint32_t>(value.data[3]) << 24;
        char digits[9];
        std::snprintf(digits, sizeof digits, "%08x", number);
        out += "dword:";
        out += digits;
    } else {
        // Text that is not printable UTF-8 and numbers of another width keep
        // their type number, as hex(N).
        if (value.type == kRegBinary) {
            out += "hex:";
        } else {
            char prefix[16];
            // Type 7, for example, gives "hex(7):".
            std::snprintf(prefix, sizeof prefix, "hex(%x):", value.type);
            out += prefix;
        }
        AppendByteList(out, lineStart, value.data);
    }
    out += '\n';
}

}  // namespace

// The header and a blank line, then each section in insertion order, each followed by a blank
// line.
std::string SettingsDocument::Serialise() const {
    std::string out(kHeader);
    out += "\n\n";
    for (const SettingsSection& section : sections_) {
        out += '[';
        out += kRoot;
        out += section.path;
        out += "]\n";
        for (const SettingsValue& value : section.values) AppendValue(out, value);
        out += '\n';
    }
    return out;
}

bool SettingsDocument::HasKey(std::string_view path) const {
    for (const SettingsSection& section : sections_) {
        std::string_view known = section.path;
        if (EqualsIgnoringAsciiCase(known, path)) return true;
        // A key also exists when a section lies below it, without one of its own: "a\b" is found
        // through "A\B\C" but not through "A\BC".
        if (known.size() > path.size() && known[path.size()] == '\\' &&
            StartsWithIgnoringAsciiCase(known, path))
            return true;
    }
    return false;
}

void SettingsDocument::AddKey(std::string_view path) {
    SectionFor(path);
}

// Adds top, then each ancestor of path below it, then path, so parents come first: top "Software"
// and "Software\Maker\Reader" add Software, Software\Maker, then the whole path.
void SettingsDocument::AddKeyBelow(std::string_view top, std::string_view path) {
    SectionFor(top);
    for (size_t slash = path.find('\\', top.size() + 1); slash != std::string_view::npos;
         slash = path.find('\\', slash + 1))
        SectionFor(path.substr(0, slash));
    SectionFor(path);
}

const SettingsValue* SettingsDocument::FindValue(std::string_view keyPath,
                                                 std::string_view name) const {
    const SettingsSection* section = FindSection(keyPath);
    if (section == nullptr) return nullptr;
    // The section's offset in sections_ is also its slot in the parallel value index.
    const auto& values = valueIndex_[static_cast<size_t>(section - sections_.data())];
    auto found = values.find(AsciiLowerCase(name));
    return found == values.end() ? nullptr : &section->values[found->second];
}

void SettingsDocument::SetValue(std::string_view keyPath, std::string_view name, uint32_t type,
                                std::vector<uint8_t> data) {
    size_t section = SectionFor(keyPath);
    std::vector<SettingsValue>& values = sections_[section].values;
    // For a name already present, matched ignoring case, its first spelling stays and only type
    // and data are replaced.
    auto [found, added] = valueIndex_[section].try_emplace(AsciiLowerCase(name), values.size());
    if (added) {
        values.push_back({std::string(name), type, std::move(data)});
    } else {
        values[found->second].type = type;
        values[found->second].data = std::move(data);
    }
}

const SettingsSection* SettingsDocument::FindSection(std::string_view path) const {
    auto found = sectionIndex_.find(AsciiLowerCase(path));
    return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

size_t SettingsDocument::SectionFor(std::string_view path) {
    // The first spelling of a path is kept; later ones differing only in case share its section.
    auto [found, added] = sectionIndex_.try_emplace(AsciiLowerCase(path), sections_.size());
    if (added) {
        sections_.push_back({std::string(path), {}});
        valueIndex_.emplace_back();
    }
    return found->second;
}
