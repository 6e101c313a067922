#pragma once

#include <cstdint>

#include "graphics/Image.h"

// Whether decoding a page of `pixels` pixels, holding `workingBytes` at its
// peak (the page's own 4 bytes a pixel included), stays within the limits
// every decoder keeps to.
inline bool FitsDecodingBudget(int64_t pixels, int64_t workingBytes) {
    constexpr int64_t kPageBytesPerPixel = 4;
    return pixels > 0 && pixels <= Image::kMaxPictureBytes / kPageBytesPerPixel &&
           workingBytes <= Image::kMaxDecodingBytes;
}
