#include "platform/Image.h"

#include <atomic>

#include "graphics/ImagePicture.h"
#include "graphics/MappedFile.h"
#include "graphics/PictureDecoding.h"
#include "platform/Trace.h"

namespace {

std::atomic<int64_t> decodeCount{0};

}  // namespace

Image::Image(const std::string& path) : picture_(std::make_unique<Picture>()) {
    TraceEvent("picture-decoding");
    const MappedFile file(path);
    if (DecodePicture(file.Bytes(), *picture_)) {
        ++decodeCount;
        TraceEvent("picture-decoded");
    } else {
        TraceEvent("picture-refused");
    }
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
