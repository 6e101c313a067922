#pragma once

#include <turbojpeg.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "graphics/JpegStructure.h"

// What every JPEG decoder of the program keeps to, with the toolkit or without.
namespace jpeg_rules {

// 0xFFRRGGBB in native byte order; the alpha variant makes the decoder write
// the unused byte as 0xFF.
constexpr TJPF kNativeRgb32 = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? TJPF_BGRA : TJPF_ARGB;

// Whether the headers promise a page that decodes in bounded time and
// memory: one frame, a sane number of scans, within the decoding budget.
bool WithinLimits(const JpegStructure& structure);

// The decoder only warned (data that ends early, say): the picture is usable.
bool OnlyWarned(tjhandle handle);

// Photoshop writes CMYK JPEGs with an Adobe APP14 segment and stores every
// channel inverted (255 = no ink); files without that segment hold plain CMYK.
bool HasAdobeSegment(std::string_view jpeg);

// Turns the CMYK the decoder left in 4-byte pixels into 0xFFRRGGBB, in place.
void CmykToRgb32(uint8_t* bits, ptrdiff_t stride, int width, int height, bool inverted);

}  // namespace jpeg_rules
