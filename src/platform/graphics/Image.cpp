#include "graphics/Image.h"

#include "graphics/DecoderReductions.h"
#include "graphics/ImagePicture.h"
#include "graphics/JpegDecoder.h"
#include "graphics/MappedFile.h"
#include "graphics/PictureAhead.h"
#include "graphics/PictureDecoding.h"
#include "system/Trace.h"

namespace {

// Whether `picture` holds enough of its page to draw it at `shown` as a page
// decoded for that size would be drawn: it is exactly that size (a page made
// ready ahead), or at least the size such a page is decoded at.
bool Covers(const Image::Picture& picture, ShownSize shown) {
    const PictureSize page = picture.pageSize;
    const PictureSize drawn = shown.For(page);
    const PictureSize held{picture.pixels.width(), picture.pixels.height()};
    return held == drawn ||
           held.Covers(SmallestCoveringDecode(page, drawn, DecoderReductions::Halvings));
}

// A picture decoded ahead for the largest screen may hold more than the page
// needs in the window it opens in: then only its copy at the size it is shown
// is kept, so that the decoded page is not held beside the pages made ahead.
void KeepNoMoreThanShown(Image::Picture& picture, ShownSize shown) {
    const PictureSize drawn = shown.For(picture.pageSize);
    const PictureSize held{picture.pixels.width(), picture.pixels.height()};
    const PictureSize needed =
        SmallestCoveringDecode(picture.pageSize, drawn, DecoderReductions::Halvings);
    if (held == needed || !held.Covers(drawn)) return;
    picture.ScaledCopy(drawn.width, drawn.height);
    picture.KeepOnlyCopyAt(drawn);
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
    // Made once, and often larger than the pages decoded after it: its memory
    // is not kept for them.
    if (!DecodePictureFile(path, *picture, PictureAhead::LargestShown(), PixelReuse::None)) return;
    ++Picture::decodes;
    PictureAhead::Keep(path, std::move(picture));
}

void Image::ExpectPagesShownWithin(PictureSize largest) {
    PictureAhead::ExpectShownWithin(largest);
}

Image::Image(const std::string& path, ShownSize shown)
    : picture_(PictureAhead::Take(path)), path_(path) {
    if (picture_ != nullptr && Covers(*picture_, shown)) {
        TraceEvent("picture-taken");
        KeepNoMoreThanShown(*picture_, shown);
        return;
    }
    picture_ = std::make_unique<Picture>();
    if (!DecodePictureFile(path, *picture_, shown)) return;
    ++Picture::decodes;
    // Another file's picture: the one decoded ahead was not wanted after all.
    PictureAhead::Drop();
}

Image::Image(std::unique_ptr<Picture> picture, std::string path)
    : picture_(picture != nullptr ? std::move(picture) : std::make_unique<Picture>()),
      path_(std::move(path)) {}

Image::~Image() = default;

bool Image::HasPicture() const {
    return !picture_->pixels.isNull();
}
int Image::Width() const {
    return picture_->pageSize.width;
}
int Image::Height() const {
    return picture_->pageSize.height;
}
PictureSize Image::DecodedSize() const {
    return PictureSize{picture_->pixels.width(), picture_->pixels.height()};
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

void Image::DecodeToCover(PictureSize size) {
    const ShownSize shown = ShownSize::Exactly(size);
    if (!HasPicture() || Covers(*picture_, shown)) return;
    auto larger = std::make_unique<Picture>();
    if (!DecodePictureFile(path_, *larger, shown)) return;
    ++Picture::decodes;
    picture_ = std::move(larger);
}

int64_t Image::DecodeCount() {
    return Picture::decodes.load();
}

int64_t Image::ScaledCopyCount() {
    return Picture::scaledCopiesBuilt.load();
}
