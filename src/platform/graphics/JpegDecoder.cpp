#include "graphics/JpegDecoder.h"

#include <turbojpeg.h>

#include <QSysInfo>
#include <cstdint>
#include <memory>

#include "graphics/DecodingBudget.h"
#include "graphics/JfifDensity.h"
#include "graphics/JpegStructure.h"
#include "graphics/PixelMemory.h"

namespace {

using DecompressorHandle = std::unique_ptr<void, decltype(&tjDestroy)>;

// Format_RGB32 is 0xFFRRGGBB in native byte order; the alpha variant makes
// the decoder write the unused byte as 0xFF, as the format requires.
constexpr TJPF kNativeRgb32 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRA : TJPF_ARGB;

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

// Whether the headers promise a page that decodes in bounded time and memory.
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

// Turns the CMYK the decoder left in the page's own buffer into RGB32, in place.
void CmykToRgb32(QImage& image, bool inverted) {
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<uint8_t*>(image.scanLine(y));
        auto* out = reinterpret_cast<QRgb*>(pixel);
        for (int x = 0; x < image.width(); ++x, pixel += 4) {
            unsigned c = pixel[0], m = pixel[1], yellow = pixel[2], k = pixel[3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                yellow = 255 - yellow;
                k = 255 - k;
            }
            // Each channel is now the fraction of light left, times 255.
            out[x] = qRgb((c * k + 127) / 255, (m * k + 127) / 255, (yellow * k + 127) / 255);
        }
    }
}

}  // namespace

bool JpegDecoder::LooksLikeJpeg(std::string_view bytes) {
    // The start-of-image marker alone, as the toolkit's own JPEG reader takes
    // it: whatever it would call JPEG comes here, where the limits are kept.
    return bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF &&
           static_cast<uint8_t>(bytes[1]) == 0xD8;
}

bool JpegDecoder::Decode(std::string_view file, Image::Picture& picture) {
    const JpegStructure structure = JpegStructure::Read(file);
    if (!WithinLimits(structure)) return false;
    // Whatever follows the image is left unread.
    const std::string_view jpeg = file.substr(0, structure.End());

    DecompressorHandle handle(tjInitDecompress(), &tjDestroy);
    if (!handle) return false;
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
    const auto size = static_cast<unsigned long>(jpeg.size());

    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colorspace) !=
            0 &&
        !OnlyWarned(handle.get()))
        return false;
    // The decoder reads the frame the walk has measured, or nothing is decoded.
    if (width != structure.Width() || height != structure.Height()) return false;

    QImage pixels = NewPixelImage(width, height, QImage::Format_RGB32);
    if (pixels.isNull()) return false;
    const bool cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
    // The accurate DCT, as any other reader would decode.
    if (tjDecompress2(handle.get(), data, size, pixels.bits(), width,
                      static_cast<int>(pixels.bytesPerLine()), height,
                      cmyk ? TJPF_CMYK : kNativeRgb32, TJFLAG_LIMITSCANS) != 0 &&
        !OnlyWarned(handle.get()))
        return false;
    if (cmyk) CmykToRgb32(pixels, HasAdobeSegment(jpeg));

    const JfifDensity density = JfifDensity::Read(jpeg);
    picture.pixels = std::move(pixels);
    picture.horizontalDpi = density.horizontalDpi;
    picture.verticalDpi = density.verticalDpi;
    picture.frameCount = 1;
    return true;
}
