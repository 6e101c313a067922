#pragma once

#include <cstdint>
#include <string>

// Writes a JPEG of one solid colour (0xRRGGBB). With dpiX/dpiY > 0 the file
// carries that JFIF density, in dots per inch (units 1) or per cm (units 2).
void WriteJpeg(const std::string& path, int width, int height, uint32_t rgb, int dpiX = 0,
               int dpiY = 0, int densityUnits = 1);
