/*
 * Decodes a JPEG into an Image::Picture. The input first checks its headers against the limits,
 * and the decode size is the smallest halving reduction that covers the size shown. The pixels are
 * then written straight into a new RGB32 image before any of the picture's fields are set.
 */
#include "graphics/JpegDecoder.h"

#include <cstdint>

#include "graphics/DecoderReductions.h"
#include "graphics/JfifDensity.h"
#include "graphics/JpegInput.h"
#include "graphics/PixelMemory.h"

bool JpegDecoder::LooksLikeJpeg(std::string_view bytes) {
    // The start-of-image marker alone, as the toolkit's own JPEG reader takes
    // it: whatever it would call JPEG comes here, where the limits are kept.
    return bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF &&
           static_cast<uint8_t>(bytes[1]) == 0xD8;
}

bool JpegDecoder::Decode(std::string_view file, Image::Picture& picture, ShownSize shown,
                         PixelReuse reuse) {
    JpegInput input(file);
    if (!input.IsReady()) return false;
    const PictureSize page{input.Width(), input.Height()};
    const PictureSize decoded =
        SmallestCoveringDecode(page, shown.For(page), DecoderReductions::Halvings);
    QImage pixels = NewPixelImage(decoded.width, decoded.height, QImage::Format_RGB32, reuse);
    if (pixels.isNull() ||
        !input.DecodeTo(pixels.bits(), decoded.width, pixels.bytesPerLine(), decoded.height))
        return false;

    // Read only after the decode has succeeded, from the bytes through the end of image, so a
    // failed decode leaves the picture unchanged.
    const JfifDensity density = JfifDensity::Read(input.Bytes());
    picture.pixels = std::move(pixels);
    picture.pageSize = page;
    picture.horizontalDpi = density.horizontalDpi;
    picture.verticalDpi = density.verticalDpi;
    picture.frameCount = 1;
    return true;
}
