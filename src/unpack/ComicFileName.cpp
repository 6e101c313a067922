/*
 * Accepts a path whose file name ends exactly in the comic extension after its last dot; "a.CBZ"
 * does not match.
 */
#include "unpack/ComicFileName.h"

#include <string_view>

#include "strings/Strings.h"
#include "system/FileAccess.h"

bool HasComicExtension(const std::string& path) {
    std::string name = FileNamePart(path);
    size_t dot = name.rfind('.');
    return dot != std::string::npos &&
           std::string_view(name).substr(dot) == strings::kComicExtension;
}
