#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "graphics/PictureSize.h"
#include "graphics/PixelBuffer.h"

// Decodes a JPEG page straight to a small picture of it, never holding the
// page at full size: the decoder's own scaled decoding (an eighth of the
// cost at an eighth of the size) brings it to the nearest size at or above
// the one asked for, and area averaging takes it the rest of the way.
class ShrunkJpegDecoder {
  public:
    // Given the page's own size once its headers are read; answers the size
    // to decode it at.
    using SizeChoice = std::function<PictureSize(PictureSize page)>;

    // The page at the size `sizeFor` chooses. Nothing for a damaged file,
    // one outside the limits every page is decoded within, or a size with a
    // side under 1 pixel or larger than the page's (a picture is never
    // enlarged); data that ends early still gives a picture, as it does in
    // the reader.
    static std::optional<PixelBuffer> Decode(std::string_view file, const SizeChoice& sizeFor);
};
