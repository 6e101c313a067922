/*
 * Allocates width times height 32-bit pixels without throwing, recording dimensions only once
 * allocation succeeds.
 */
#include "graphics/PixelBuffer.h"

#include <new>

PixelBuffer::PixelBuffer(int width, int height) {
    if (width <= 0 || height <= 0) return;
    pixels_.reset(new (std::nothrow) uint32_t[size_t(width) * size_t(height)]);
    if (!pixels_) return;
    width_ = width;
    height_ = height;
}
