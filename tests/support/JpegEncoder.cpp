/*
 * Encodes raw pixel buffers to JPEG bytes with TurboJPEG, mapping the tests' own layout and
 * colour-detail enums onto the library's pixel formats and subsampling. DrawnJpeg fills a tightly
 * packed RGB buffer from a callback and passes it to EncodeJpegPixels with default options;
 * SolidJpeg is DrawnJpeg with a constant callback.
 */
#include "support/JpegEncoder.h"

#include <turbojpeg.h>

#include <stdexcept>
#include <vector>

namespace {

TJPF PixelFormat(PixelLayout layout) {
    switch (layout) {
        case PixelLayout::Rgb:
            return TJPF_RGB;
        case PixelLayout::Bgrx:
            return TJPF_BGRX;
        case PixelLayout::Grey:
            return TJPF_GRAY;
        case PixelLayout::Cmyk:
            return TJPF_CMYK;
    }
    // Reached only for a value outside the listed enumerators.
    throw std::invalid_argument("unknown pixel layout");
}

TJSAMP Subsampling(ColourDetail detail) {
    switch (detail) {
        case ColourDetail::Full:
            return TJSAMP_444;
        case ColourDetail::Halved:
            return TJSAMP_420;
        case ColourDetail::Grey:
            return TJSAMP_GRAY;
    }
    throw std::invalid_argument("unknown colour detail");
}

}  // namespace

std::string EncodeJpegPixels(const unsigned char* pixels, int width, int height, int pitch,
                             PixelLayout layout, const JpegOptions& options) {
    tjhandle handle = tjInitCompress();
    if (handle == nullptr) throw std::runtime_error("TurboJPEG could not start");
    // With a null buffer and zero size, tjCompress2 allocates the output itself, so it is released
    // with tjFree.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int flags = options.progressive ? TJFLAG_PROGRESSIVE : 0;
    const int failed = tjCompress2(handle, pixels, width, pitch, height, PixelFormat(layout), &jpeg,
                                   &size, Subsampling(options.detail), options.quality, flags);
    // The bytes are copied out before the buffer and handle are freed, and the throw comes after
    // both are released so neither is kept on failure.
    std::string bytes = failed ? std::string() : std::string(reinterpret_cast<char*>(jpeg), size);
    tjFree(jpeg);
    tjDestroy(handle);
    if (failed) throw std::runtime_error("a JPEG could not be encoded");
    return bytes;
}

std::string DrawnJpeg(int width, int height,
                      const std::function<uint32_t(int x, int y)>& colourAt) {
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    unsigned char* pixel = rgb.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, pixel += 3) {
            const uint32_t colour = colourAt(x, y);
            // Example: 0x336699 gives red 0x33, green 0x66, blue 0x99.
            pixel[0] = (colour >> 16) & 0xFF;
            pixel[1] = (colour >> 8) & 0xFF;
            pixel[2] = colour & 0xFF;
        }
    // Pitch 0 tells TurboJPEG the rows are packed, here width * 3 bytes apart.
    return EncodeJpegPixels(rgb.data(), width, height, 0, PixelLayout::Rgb);
}

std::string SolidJpeg(int width, int height, uint32_t rgb) {
    return DrawnJpeg(width, height, [rgb](int, int) { return rgb; });
}
