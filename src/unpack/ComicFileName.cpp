#include "unpack/ComicFileName.h"

#include "system/FileAccess.h"

bool HasComicExtension(const std::string& path) {
    std::string name = FileNamePart(path);
    size_t dot = name.rfind('.');
    return dot != std::string::npos && name.compare(dot, std::string::npos, ".cbz") == 0;
}
