#include "graphics/ShrunkJpegDecoder.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "graphics/AreaAverageShrink.h"
#include "graphics/JpegDecodingRules.h"
#include "graphics/JpegStructure.h"

namespace {

using DecompressorHandle = std::unique_ptr<void, decltype(&tjDestroy)>;

struct Size {
    int width = 0;
    int height = 0;
};

// The page's size with its longer side `longSide` at most, proportions kept.
Size TargetSize(int width, int height, int longSide) {
    const int longer = std::max(width, height);
    if (longer <= longSide) return {width, height};
    const double scale = double(longSide) / longer;
    const auto shorter = [&](int side) { return std::max(1, int(std::lround(side * scale))); };
    return width >= height ? Size{longSide, shorter(height)} : Size{shorter(width), longSide};
}

// The smallest size the decoder can scale to whose sides are no smaller
// than the target's: the full size when no reduction is that large.
Size DecodedSize(int width, int height, Size target) {
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    Size best{width, height};
    for (int i = 0; factors && i < count; ++i) {
        const tjscalingfactor factor = factors[i];
        if (factor.num > factor.denom) continue;  // enlarging
        const Size scaled{TJSCALED(width, factor), TJSCALED(height, factor)};
        if (scaled.width >= target.width && scaled.height >= target.height &&
            scaled.width < best.width)
            best = scaled;
    }
    return best;
}

}  // namespace

std::optional<PixelBuffer> ShrunkJpegDecoder::Decode(std::string_view file, int longSide) {
    if (longSide <= 0) return std::nullopt;
    const JpegStructure structure = JpegStructure::Read(file);
    if (!jpeg_rules::WithinLimits(structure)) return std::nullopt;
    const std::string_view jpeg = file.substr(0, structure.End());

    DecompressorHandle handle(tjInitDecompress(), &tjDestroy);
    if (!handle) return std::nullopt;
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
    const auto size = static_cast<unsigned long>(jpeg.size());
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colorspace) !=
            0 &&
        !jpeg_rules::OnlyWarned(handle.get()))
        return std::nullopt;
    if (width != structure.Width() || height != structure.Height()) return std::nullopt;

    const Size target = TargetSize(width, height, longSide);
    const Size decoded = DecodedSize(width, height, target);
    PixelBuffer pixels(decoded.width, decoded.height);
    if (pixels.IsEmpty()) return std::nullopt;
    const bool cmyk = colorspace == TJCS_CMYK || colorspace == TJCS_YCCK;
    if (tjDecompress2(handle.get(), data, size, pixels.Bytes(), decoded.width,
                      static_cast<int>(pixels.Stride()), decoded.height,
                      cmyk ? TJPF_CMYK : jpeg_rules::kNativeRgb32, TJFLAG_LIMITSCANS) != 0 &&
        !jpeg_rules::OnlyWarned(handle.get()))
        return std::nullopt;
    if (cmyk)
        jpeg_rules::CmykToRgb32(pixels.Bytes(), pixels.Stride(), decoded.width, decoded.height,
                                jpeg_rules::HasAdobeSegment(jpeg));
    if (decoded.width == target.width && decoded.height == target.height) return pixels;

    PixelBuffer shrunk(target.width, target.height);
    if (shrunk.IsEmpty()) return std::nullopt;
    const PixelRows source{pixels.Bytes(), static_cast<ptrdiff_t>(pixels.Stride()), decoded.width,
                           decoded.height};
    ShrinkByAreaAverage(source, target.width, target.height,
                        Rect{0, 0, target.width, target.height}, shrunk.Bytes(),
                        static_cast<ptrdiff_t>(shrunk.Stride()), AreaAverageKernels::Fastest());
    return shrunk;
}
