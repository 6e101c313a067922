// Any bytes as the contents of a page file, decoded as the reader decodes a
// page: JPEG through TurboJPEG and the marker walk, every other format
// through the toolkit's readers. Besides the sanitizers' reports, it stops
// on a decode that breaks the picture's promises: a page is RGB32 within the
// size limit, and a refused file leaves the picture untouched.
#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "graphics/ImagePicture.h"
#include "graphics/PictureDecoding.h"

namespace {

bool KeepsItsPromises(bool decoded, const Image::Picture& picture) {
    if (!decoded) return picture.pixels.isNull() && picture.frameCount == 0;
    return !picture.pixels.isNull() && picture.pixels.format() == QImage::Format_RGB32 &&
           picture.pixels.sizeInBytes() <= Image::kMaxPictureBytes && picture.frameCount >= 1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The program decodes with its application object in place, which is how
    // the toolkit finds its image reader plugins; offscreen, so no display
    // is needed. It lives as long as the process.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    // Damaged files are the fuzzer's whole diet: the readers' warnings about
    // them would bury its own report.
    QLoggingCategory::setFilterRules("*.warning=false");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Image::Picture picture;
    const bool decoded =
        DecodePicture(std::string_view(reinterpret_cast<const char*>(data), size), picture);
    if (!KeepsItsPromises(decoded, picture)) std::abort();
    return 0;
}
