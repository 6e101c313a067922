/*
 * Routes a page's bytes to a decoder: JPEG goes to the dedicated decoder, and anything else goes
 * to the toolkit's decoder only if it recognises the format. The file variant maps the file and
 * traces the outcome.
 */
#include "graphics/PictureDecoding.h"

#include <algorithm>

#include "graphics/JpegDecoder.h"
#include "graphics/MappedFile.h"
#include "graphics/QtPictureDecoder.h"
#include "system/Trace.h"

namespace {

// Enough of a file's start for any reader to know its format.
constexpr size_t kFormatProbeBytes = 4096;

}  // namespace

bool DecodePicture(std::string_view bytes, Image::Picture& picture, ShownSize shown,
                   PixelReuse reuse) {
    if (bytes.empty()) return false;
    // The JPEG path honours the shown size and reuse; the toolkit path ignores both.
    if (JpegDecoder::LooksLikeJpeg(bytes)) return JpegDecoder::Decode(bytes, picture, shown, reuse);
    // Only the first 4096 bytes are probed, so a large non-picture is not handed to the toolkit.
    if (!QtPictureDecoder::Recognises(bytes.substr(0, std::min(bytes.size(), kFormatProbeBytes))))
        return false;
    return QtPictureDecoder::Decode(bytes, picture);
}

bool DecodePictureFile(const std::string& path, Image::Picture& picture, ShownSize shown,
                       PixelReuse reuse) {
    TraceEvent("picture-decoding");
    const MappedFile file(path);
    const bool decoded = DecodePicture(file.Bytes(), picture, shown, reuse);
    TraceEvent(decoded ? "picture-decoded" : "picture-refused");
    return decoded;
}
