#pragma once

#include <string>

// Changes to a JPEG file's bytes, for pictures no encoder writes.

// The JPEG with its last scan written again `times` more times before the
// end marker, as a file made to keep a decoder busy is.
std::string WithLastScanRepeated(const std::string& jpeg, int times);

// The JPEG with its JFIF header replaced: `units` 0 (aspect ratio only),
// 1 (dots per inch) or 2 (dots per cm).
std::string WithJfifDensity(const std::string& jpeg, int units, int x, int y);

// The JPEG without its JFIF header.
std::string WithoutJfif(const std::string& jpeg);

// The JPEG's frame header (baseline or progressive) changed to claim another
// size; the data stays.
std::string WithClaimedSize(const std::string& jpeg, int width, int height);
