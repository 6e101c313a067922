#include "graphics/ShrunkJpegDecoder.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>

#include "graphics/AreaAverageShrink.h"
#include "graphics/JpegInput.h"

namespace {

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
    JpegInput input(file);
    if (!input.IsReady()) return std::nullopt;
    const Size target = TargetSize(input.Width(), input.Height(), longSide);
    const Size decoded = DecodedSize(input.Width(), input.Height(), target);
    PixelBuffer pixels(decoded.width, decoded.height);
    if (pixels.IsEmpty() ||
        !input.DecodeTo(pixels.Bytes(), decoded.width, pixels.Stride(), decoded.height))
        return std::nullopt;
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
