#pragma once

#include <string>

#include "graphics/PixelBuffer.h"

// Writes pictures as PNG files without the toolkit: 8-bit RGB, no alpha,
// compressed for speed rather than size, since a thumbnail is written once
// and read a few times from a cache.
class PngEncoder {
  public:
    // The file's bytes; empty when the picture is empty or compression fails.
    static std::string Encode(const PixelBuffer& picture);
};
