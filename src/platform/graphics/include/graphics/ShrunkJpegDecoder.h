#pragma once

#include <optional>
#include <string_view>

#include "graphics/PixelBuffer.h"

// Decodes a JPEG page straight to a small picture of it, never holding the
// page at full size: the decoder's own scaled decoding (an eighth of the
// cost at an eighth of the size) brings it to the nearest size at or above
// the one asked for, and area averaging takes it the rest of the way.
class ShrunkJpegDecoder {
  public:
    // The page with its longer side `longSide` pixels (the page's own size
    // when that is smaller: a picture is never enlarged), proportions kept.
    // Nothing for a damaged file or one outside the limits every page is
    // decoded within; data that ends early still gives a picture, as it
    // does in the reader.
    static std::optional<PixelBuffer> Decode(std::string_view file, int longSide);
};
