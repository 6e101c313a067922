#include "graphics/JpegInput.h"

#include <turbojpeg.h>

#include "graphics/DecodingBudget.h"

namespace {

// 0xFFRRGGBB in native byte order; the alpha variant makes the decoder write
// the unused byte as 0xFF.
constexpr TJPF kNativeRgb32 = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? TJPF_BGRA : TJPF_ARGB;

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

// Whether the headers promise a page that decodes in bounded time and
// memory: one frame, a sane number of scans, within the decoding budget.
bool WithinLimits(const JpegStructure& structure) {
    if (!structure.HasFrame() || structure.HasSecondFrame() || structure.Scans() == 0) return false;
    if (structure.Scans() > kMaxScans ||
        structure.ScannedBlocks() > kMaxScanPasses * structure.FrameBlocks())
        return false;
    return FitsDecodingBudget(int64_t{structure.Width()} * structure.Height(),
                              WorkingBytes(structure));
}

// The decoder only warned (data that ends early, say): the picture is usable.
bool OnlyWarned(tjhandle handle) {
    return tjGetErrorCode(handle) == TJERR_WARNING;
}

// Photoshop writes CMYK JPEGs with an Adobe APP14 segment and stores every
// channel inverted (255 = no ink); files without that segment hold plain CMYK.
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

// Turns the CMYK the decoder left in 4-byte pixels into 0xFFRRGGBB, in place.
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

}  // namespace

JpegInput::JpegInput(std::string_view file) : structure_(JpegStructure::Read(file)) {
    if (!WithinLimits(structure_)) return;
    jpeg_ = file.substr(0, structure_.End());
    handle_ = tjInitDecompress();
    if (handle_ == nullptr) return;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle_, reinterpret_cast<const unsigned char*>(jpeg_.data()),
                            static_cast<unsigned long>(jpeg_.size()), &width, &height, &subsampling,
                            &colorspace) != 0 &&
        !OnlyWarned(handle_))
        return;
    // The decoder reads the frame the walk has measured, or nothing is decoded.
    if (width != structure_.Width() || height != structure_.Height()) return;
    cmyk_ = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
    ready_ = true;
}

JpegInput::~JpegInput() {
    if (handle_ != nullptr) tjDestroy(handle_);
}

bool JpegInput::DecodeTo(uint8_t* pixels, int width, ptrdiff_t stride, int height) {
    if (!ready_) return false;
    // The accurate DCT, as any other reader would decode.
    if (tjDecompress2(handle_, reinterpret_cast<const unsigned char*>(jpeg_.data()),
                      static_cast<unsigned long>(jpeg_.size()), pixels, width,
                      static_cast<int>(stride), height, cmyk_ ? TJPF_CMYK : kNativeRgb32,
                      TJFLAG_LIMITSCANS) != 0 &&
        !OnlyWarned(handle_))
        return false;
    if (cmyk_) CmykToRgb32(pixels, stride, width, height, HasAdobeSegment(jpeg_));
    return true;
}
