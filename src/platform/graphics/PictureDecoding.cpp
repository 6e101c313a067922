#include "graphics/PictureDecoding.h"

#include <algorithm>

#include "graphics/JpegDecoder.h"
#include "graphics/QtPictureDecoder.h"

namespace {

// Enough of a file's start for any reader to know its format.
constexpr size_t kFormatProbeBytes = 4096;

}  // namespace

bool DecodePicture(std::string_view bytes, Image::Picture& picture) {
    if (bytes.empty()) return false;
    if (JpegDecoder::LooksLikeJpeg(bytes)) return JpegDecoder::Decode(bytes, picture);
    if (!QtPictureDecoder::Recognises(bytes.substr(0, std::min(bytes.size(), kFormatProbeBytes))))
        return false;
    return QtPictureDecoder::Decode(bytes, picture);
}
