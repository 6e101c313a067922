#include "graphics/JpegDecoder.h"

#include <cstdint>

#include "graphics/JfifDensity.h"
#include "graphics/JpegInput.h"
#include "graphics/PixelMemory.h"

bool JpegDecoder::LooksLikeJpeg(std::string_view bytes) {
    // The start-of-image marker alone, as the toolkit's own JPEG reader takes
    // it: whatever it would call JPEG comes here, where the limits are kept.
    return bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF &&
           static_cast<uint8_t>(bytes[1]) == 0xD8;
}

bool JpegDecoder::Decode(std::string_view file, Image::Picture& picture) {
    JpegInput input(file);
    if (!input.IsReady()) return false;
    QImage pixels = NewPixelImage(input.Width(), input.Height(), QImage::Format_RGB32);
    if (pixels.isNull() ||
        !input.DecodeTo(pixels.bits(), input.Width(), pixels.bytesPerLine(), input.Height()))
        return false;

    const JfifDensity density = JfifDensity::Read(input.Bytes());
    picture.pixels = std::move(pixels);
    picture.horizontalDpi = density.horizontalDpi;
    picture.verticalDpi = density.verticalDpi;
    picture.frameCount = 1;
    return true;
}
