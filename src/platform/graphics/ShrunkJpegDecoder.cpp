/*
 * Decodes a JPEG at the smallest reduction, from the Eighths set, that still covers the size
 * `sizeFor` picks from the page's own size. When that reduction is not exactly the target, the
 * result is area-averaged down to it. The function returns nullopt when the input is not ready,
 * when the target is empty or larger than the page on either side, or when a buffer or the decode
 * fails.
 */
#include "graphics/ShrunkJpegDecoder.h"

#include "graphics/AreaAverageShrink.h"
#include "graphics/DecoderReductions.h"
#include "graphics/JpegInput.h"

std::optional<PixelBuffer> ShrunkJpegDecoder::Decode(std::string_view file,
                                                     const SizeChoice& sizeFor) {
    JpegInput input(file);
    if (!input.IsReady()) return std::nullopt;
    const PictureSize target = sizeFor(PictureSize{input.Width(), input.Height()});
    // Only shrinking is supported. A target larger than the page on either side gives no result.
    if (target.width < 1 || target.height < 1 || target.width > input.Width() ||
        target.height > input.Height())
        return std::nullopt;
    const PictureSize decoded = SmallestCoveringDecode(PictureSize{input.Width(), input.Height()},
                                                       target, DecoderReductions::Eighths);
    PixelBuffer pixels(decoded.width, decoded.height);
    if (pixels.IsEmpty() ||
        !input.DecodeTo(pixels.Bytes(), decoded.width, pixels.Stride(), decoded.height))
        return std::nullopt;
    // When a reduction lands exactly on the target, the decoded buffer is returned and no second
    // buffer is made.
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
