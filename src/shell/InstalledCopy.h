#pragma once

#include <string>
#include <vector>

// True when the program runs from an installed tree (PREFIX/lib/panelvue/)
// whose own desktop entry (PREFIX/share/applications) the desktop reads from
// one of `dataFolders`: that entry then names the program, and a per-user one
// is not needed.
bool InstalledEntryVisible(const std::string& programPath,
                           const std::vector<std::string>& dataFolders);
