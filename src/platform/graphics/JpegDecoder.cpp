#include "graphics/JpegDecoder.h"

#include <turbojpeg.h>

#include <cstdint>
#include <memory>

#include "graphics/JfifDensity.h"
#include "graphics/JpegDecodingRules.h"
#include "graphics/JpegStructure.h"
#include "graphics/PixelMemory.h"

using DecompressorHandle = std::unique_ptr<void, decltype(&tjDestroy)>;

bool JpegDecoder::LooksLikeJpeg(std::string_view bytes) {
    // The start-of-image marker alone, as the toolkit's own JPEG reader takes
    // it: whatever it would call JPEG comes here, where the limits are kept.
    return bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF &&
           static_cast<uint8_t>(bytes[1]) == 0xD8;
}

bool JpegDecoder::Decode(std::string_view file, Image::Picture& picture) {
    const JpegStructure structure = JpegStructure::Read(file);
    if (!jpeg_rules::WithinLimits(structure)) return false;
    // Whatever follows the image is left unread.
    const std::string_view jpeg = file.substr(0, structure.End());

    DecompressorHandle handle(tjInitDecompress(), &tjDestroy);
    if (!handle) return false;
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
    const auto size = static_cast<unsigned long>(jpeg.size());

    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colorspace) !=
            0 &&
        !jpeg_rules::OnlyWarned(handle.get()))
        return false;
    // The decoder reads the frame the walk has measured, or nothing is decoded.
    if (width != structure.Width() || height != structure.Height()) return false;

    QImage pixels = NewPixelImage(width, height, QImage::Format_RGB32);
    if (pixels.isNull()) return false;
    const bool cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
    // The accurate DCT, as any other reader would decode.
    if (tjDecompress2(handle.get(), data, size, pixels.bits(), width,
                      static_cast<int>(pixels.bytesPerLine()), height,
                      cmyk ? TJPF_CMYK : jpeg_rules::kNativeRgb32, TJFLAG_LIMITSCANS) != 0 &&
        !jpeg_rules::OnlyWarned(handle.get()))
        return false;
    if (cmyk)
        jpeg_rules::CmykToRgb32(pixels.bits(), pixels.bytesPerLine(), width, height,
                                jpeg_rules::HasAdobeSegment(jpeg));

    const JfifDensity density = JfifDensity::Read(jpeg);
    picture.pixels = std::move(pixels);
    picture.horizontalDpi = density.horizontalDpi;
    picture.verticalDpi = density.verticalDpi;
    picture.frameCount = 1;
    return true;
}
