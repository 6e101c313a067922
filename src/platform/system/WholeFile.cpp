#include "system/WholeFile.h"

#include "system/FileReplacement.h"
#include "system/OpenFolder.h"
#include "system/PathSplit.h"

bool WriteWholeFile(const std::string& path, std::string_view bytes, unsigned permissions) {
    const PathSplit split = PathSplit::Of(path);
    if (split.name.empty()) return false;
    const OpenFolder folder(split.folder);
    return folder.Fd() >= 0 && file_replacement::Replace(folder.Fd(), split.name, bytes,
                                                         permissions, file_replacement::Flush::No);
}
