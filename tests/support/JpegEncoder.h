#pragma once

#include <cstdint>
#include <functional>
#include <string>

// How the pixels handed to EncodeJpegPixels lie in memory, a byte a channel.
enum class PixelLayout { Rgb, Bgrx, Grey, Cmyk };

// How much colour detail the JPEG keeps: every pixel's (4:4:4), every other
// row's and column's (4:2:0, as cameras and scanners save), or none (grey).
enum class ColourDetail { Full, Halved, Grey };

struct JpegOptions {
    ColourDetail detail = ColourDetail::Full;
    int quality = 95;
    bool progressive = false;
};

// The one JPEG encoder of the tests, their helper programs and the
// benchmarks (TurboJPEG). `pitch` is the bytes from one row to the next, 0
// for rows packed tight. Throws std::runtime_error when encoding fails.
std::string EncodeJpegPixels(const unsigned char* pixels, int width, int height, int pitch,
                             PixelLayout layout, const JpegOptions& options = {});

// A JPEG (4:4:4, quality 95) whose pixel at (x, y) is colourAt(x, y), 0xRRGGBB.
std::string DrawnJpeg(int width, int height, const std::function<uint32_t(int x, int y)>& colourAt);

// A JPEG of one colour, 0xRRGGBB.
std::string SolidJpeg(int width, int height, uint32_t rgb);
