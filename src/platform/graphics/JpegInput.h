#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "graphics/JpegStructure.h"

// A JPEG file made ready for the decoder, within the limits every decoder of
// the program keeps to: its headers read and measured before anything is
// decoded, so that a file asking for more time or memory than a page may
// take is refused up front.
class JpegInput {
  public:
    explicit JpegInput(std::string_view file);
    ~JpegInput();
    JpegInput(const JpegInput&) = delete;
    JpegInput& operator=(const JpegInput&) = delete;

    // False for a damaged file or one outside the limits.
    bool IsReady() const { return ready_; }
    int Width() const { return structure_.Width(); }
    int Height() const { return structure_.Height(); }
    // The file through its end of image: whatever follows is never read.
    std::string_view Bytes() const { return jpeg_; }

    // Decodes the picture at `width` x `height` (its own size, or one the
    // decoder scales to) into 0xFFRRGGBB pixels, rows `stride` bytes apart.
    // Data that ends early still gives a picture, its missing rows grey.
    bool DecodeTo(uint8_t* pixels, int width, ptrdiff_t stride, int height);

  private:
    JpegStructure structure_;
    std::string_view jpeg_;
    void* handle_ = nullptr;
    bool cmyk_ = false;
    bool ready_ = false;
};
