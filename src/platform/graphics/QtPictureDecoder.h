#pragma once

#include <string_view>

#include "graphics/ImagePicture.h"

// Decodes every format other than JPEG with the toolkit's image reader: PNG,
// GIF, BMP... including a page whose name says .jpg but whose bytes do not.
// JPEG never reaches it: it has no scan limit of its own.
class QtPictureDecoder {
  public:
    // Whether the reader knows the format from the file's first bytes, so
    // that a large file that is no picture need not be read to the end.
    static bool Recognises(std::string_view start);

    // Fills `picture` (pixels as Format_RGB32 over white, resolution, frame
    // count) and returns true; returns false, leaving it untouched, when the
    // bytes hold no readable picture, a JPEG, or a picture that would take
    // more memory than Image's limits allow, counted in the format the reader
    // decodes into (8 bytes a pixel for 16-bit PNG) with the page beside it.
    static bool Decode(std::string_view bytes, Image::Picture& picture);
};
