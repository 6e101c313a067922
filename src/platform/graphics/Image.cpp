#include "graphics/Image.h"

#include <atomic>

#include "graphics/ImagePicture.h"
#include "graphics/JpegDecoder.h"
#include "graphics/MappedFile.h"
#include "graphics/PictureAhead.h"
#include "graphics/PictureDecoding.h"
#include "system/Trace.h"

namespace {

std::atomic<int64_t> decodeCount{0};

bool Decode(const std::string& path, Image::Picture& picture) {
    TraceEvent("picture-decoding");
    const MappedFile file(path);
    const bool decoded = DecodePicture(file.Bytes(), picture);
    if (decoded) ++decodeCount;
    TraceEvent(decoded ? "picture-decoded" : "picture-refused");
    return decoded;
}

}  // namespace

void Image::DecodeAhead(const std::string& path) {
    // JPEG only, which TurboJPEG decodes without the toolkit: the toolkit's
    // readers are loaded as plugins, which is not for a thread racing the
    // toolkit's own start. Other pictures are decoded by their Image.
    {
        const MappedFile file(path);
        if (!JpegDecoder::LooksLikeJpeg(file.Bytes())) return;
    }
    auto picture = std::make_unique<Picture>();
    if (Decode(path, *picture)) PictureAhead::Keep(path, std::move(picture));
}

Image::Image(const std::string& path) : picture_(PictureAhead::Take(path)) {
    if (picture_ != nullptr) {
        TraceEvent("picture-taken");
        return;
    }
    picture_ = std::make_unique<Picture>();
    // Another file's picture: the one decoded ahead was not wanted after all.
    if (Decode(path, *picture_)) PictureAhead::Drop();
}

Image::~Image() = default;

bool Image::HasPicture() const {
    return !picture_->pixels.isNull();
}
int Image::Width() const {
    return picture_->pixels.width();
}
int Image::Height() const {
    return picture_->pixels.height();
}
float Image::HorizontalResolution() const {
    return picture_->horizontalDpi;
}
float Image::VerticalResolution() const {
    return picture_->verticalDpi;
}
unsigned Image::FrameCount() const {
    return picture_->frameCount;
}

int64_t Image::DecodeCount() {
    return decodeCount.load();
}

std::atomic<int64_t> Image::Picture::scaledCopiesBuilt{0};

int64_t Image::ScaledCopyCount() {
    return Picture::scaledCopiesBuilt.load();
}
