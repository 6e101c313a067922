#include "graphics/JpegDecodingRules.h"

#include "graphics/DecodingBudget.h"

namespace {

// Each scan makes the decoder visit every block of its components once, so
// decoding time grows with those visits. A standard progression visits each
// block about five times (six for grey) and encoders that optimise their
// scans split bands and bits further, to about eight; sixteen leaves room for
// any encoder, and caps the scan work of the worst file taken at about three
// standard progressions of the same page. A file made to repeat a scan pays a
// whole pass over the page for each repetition: ten thousand of them on a
// 4000x4000 page would keep the decoder busy for over a minute.
constexpr int64_t kMaxScanPasses = 16;
// No encoder writes more scans than this: a standard progression has 10 (6
// for grey, 18 for CMYK), scan-optimising encoders about 20. Refused from the
// headers, before decoding; the decoder's own scan limit (500) stays behind it.
constexpr int kMaxScans = 64;

// The decoded page at 4 bytes a pixel, and beside it, for a progressive or
// multi-scan file, every coefficient of the image until its last scan.
int64_t WorkingBytes(const JpegStructure& structure) {
    const int64_t page = int64_t{structure.Width()} * structure.Height() * 4;
    return page + (structure.NeedsCoefficientBuffer() ? structure.CoefficientBytes() : 0);
}

}  // namespace

namespace jpeg_rules {

bool WithinLimits(const JpegStructure& structure) {
    if (!structure.HasFrame() || structure.HasSecondFrame() || structure.Scans() == 0) return false;
    if (structure.Scans() > kMaxScans ||
        structure.ScannedBlocks() > kMaxScanPasses * structure.FrameBlocks())
        return false;
    return FitsDecodingBudget(int64_t{structure.Width()} * structure.Height(),
                              WorkingBytes(structure));
}

bool OnlyWarned(tjhandle handle) {
    return tjGetErrorCode(handle) == TJERR_WARNING;
}

bool HasAdobeSegment(std::string_view jpeg) {
    size_t at = 2;
    while (at + 4 <= jpeg.size()) {
        const auto marker = static_cast<uint8_t>(jpeg[at + 1]);
        if (static_cast<uint8_t>(jpeg[at]) != 0xFF || marker == 0xDA) return false;
        const size_t length =
            (static_cast<uint8_t>(jpeg[at + 2]) << 8) | static_cast<uint8_t>(jpeg[at + 3]);
        if (marker == 0xEE && jpeg.substr(at + 4, 5) == "Adobe") return true;
        at += 2 + length;
    }
    return false;
}

void CmykToRgb32(uint8_t* bits, ptrdiff_t stride, int width, int height, bool inverted) {
    for (int y = 0; y < height; ++y) {
        uint8_t* pixel = bits + y * stride;
        auto* out = reinterpret_cast<uint32_t*>(pixel);
        for (int x = 0; x < width; ++x, pixel += 4) {
            unsigned c = pixel[0], m = pixel[1], yellow = pixel[2], k = pixel[3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                yellow = 255 - yellow;
                k = 255 - k;
            }
            // Each channel is now the fraction of light left, times 255.
            out[x] = 0xFF000000u | (c * k + 127) / 255 << 16 | (m * k + 127) / 255 << 8 |
                     (yellow * k + 127) / 255;
        }
    }
}

}  // namespace jpeg_rules
