/*
 * Splits a key path at backslashes into views that borrow the caller's string, so that string must
 * outlive them.
 */
#include "system/KeyPath.h"

std::optional<std::vector<std::string_view>> KeyPathComponents(std::string_view path) {
    std::vector<std::string_view> components;
    for (size_t start = 0;;) {
        size_t slash = path.find('\\', start);
        // With no backslash left, npos makes substr take the rest of the path.
        std::string_view component = path.substr(start, slash - start);
        if (component.empty()) return std::nullopt;
        for (char c : component) {
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
        }
        components.push_back(component);
        if (slash == std::string_view::npos) return components;
        start = slash + 1;
    }
}
