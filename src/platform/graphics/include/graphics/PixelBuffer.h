#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// A picture's pixels in plain memory, for code that runs without the
// toolkit: each pixel a 32-bit 0xFFRRGGBB value, rows one after another.
class PixelBuffer {
  public:
    PixelBuffer() = default;
    // Uninitialised pixels; an empty buffer when either side is not
    // positive or the memory cannot be had.
    PixelBuffer(int width, int height);

    bool IsEmpty() const { return !pixels_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    size_t Stride() const { return size_t(width_) * 4; }
    uint32_t* Row(int y) { return pixels_.get() + size_t(y) * width_; }
    const uint32_t* Row(int y) const { return pixels_.get() + size_t(y) * width_; }
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(pixels_.get()); }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(pixels_.get()); }

  private:
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<uint32_t[]> pixels_;
};
