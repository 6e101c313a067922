#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The components of a key path such as "Software\Maker\Reader"; nothing when
// one is empty or holds a control character, which could not stand on the
// settings file's one line per key.
std::optional<std::vector<std::string_view>> KeyPathComponents(std::string_view path);
