#pragma once

#include <optional>
#include <string>

// Where a key's values are kept: each maker's keys (Software\<Maker>\...) in a
// file of their own, <config folder>/<Maker>/settings.reg.
struct SettingsLocation {
    std::string folder;  // <config folder>/<Maker>
    std::string file;    // folder + "/settings.reg"
    std::string top;     // "Software\<Maker>", the file's topmost key, as the path spells it

    // Nothing for a path that is not a key below Software\<Maker>, for a maker
    // that cannot be a folder name, and when there is no config folder at all.
    static std::optional<SettingsLocation> ForKey(const std::string& keyPath);
};
