#pragma once

#include <string>

// A path as the folder that holds it and its last name; a bare name lies in
// the current folder.
struct PathSplit {
    std::string folder;
    std::string name;

    static PathSplit Of(const std::string& path) {
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos) return {".", path};
        return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
    }
};
