#pragma once

#include <string>

// Packs the contents of `folder` (its entries, not the folder itself) into a
// zip archive with the system's 7-Zip. Returns the archive path.
std::string PackZip(const std::string& archive, const std::string& folder);
