#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/AreaAverageKernels.h"
#include "graphics/Geometry.h"

// Rows of 4-byte pixels in memory, whoever owns them.
struct PixelRows {
    const uint8_t* bits = nullptr;
    ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
};

// Area averaging without the toolkit: writes `part` (target coordinates)
// of `source` shrunk to targetWidth x targetHeight (no larger than the
// source on either axis) to `out`, where part's top-left pixel goes, rows
// `outStride` bytes apart. Each of the four bytes of a pixel is averaged on
// its own, so the channel order is the caller's.
void ShrinkByAreaAverage(const PixelRows& source, int targetWidth, int targetHeight,
                         const Rect& part, uint8_t* out, ptrdiff_t outStride,
                         const AreaAverageKernels& kernels);
