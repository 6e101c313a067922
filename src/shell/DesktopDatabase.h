#pragma once

#include <string>

// Brings the cache of which entry in `applicationsFolder` opens which types up
// to date, with the desktop's own tool where it is installed; launchers that
// read the cache would otherwise not see a new or removed entry.
void RefreshDesktopDatabase(const std::string& applicationsFolder);
