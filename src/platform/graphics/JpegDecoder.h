#pragma once

#include <string_view>

#include "graphics/ImagePicture.h"
#include "graphics/PixelMemory.h"
#include "graphics/ShownSize.h"

// Decodes JPEG files with TurboJPEG straight into the page's pixels.
class JpegDecoder {
  public:
    // A JPEG is known by its first bytes, whatever the file is called.
    static bool LooksLikeJpeg(std::string_view bytes);

    // Fills `picture` (pixels, the page's size, resolution, one frame) and
    // returns true. The pixels are the page decoded at the reduction
    // SmallestCoveringDecode chooses among the decoder's halvings for the size
    // it is `shown` at, or whole. Returns
    // false, leaving it untouched, for a damaged file, one whose headers ask
    // for more memory than Image's limits allow, or one with more scans than
    // any encoder writes (decided before decoding). Data that ends early
    // still gives a picture: the decoder only warns, and the missing rows
    // stay grey. Bytes after the image's end are not read.
    // The pixels' memory is kept for the next picture as `reuse` says.
    static bool Decode(std::string_view file, Image::Picture& picture,
                       ShownSize shown = ShownSize::Whole(),
                       PixelReuse reuse = PixelReuse::ByTheNextPicture);
};
