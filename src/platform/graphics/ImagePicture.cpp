/*
 * Keeps at most one resampled copy of a decoded page beside it. The copy is built on the first
 * request for a size and returned as is on each later request for that size, and it can take the
 * page's place. The file also holds the process-wide counts of decodes and copies.
 */
#include "graphics/ImagePicture.h"

#include "graphics/AreaAverageScaler.h"
#include "system/Trace.h"

std::atomic<int64_t> Image::Picture::scaledCopiesBuilt{0};
std::atomic<int64_t> Image::Picture::decodes{0};

const QImage& Image::Picture::ScaledCopy(int width, int height) {
    QImage& copy = scaledCopy;
    if (copy.width() == width && copy.height() == height) return copy;
    const QImage& page = pixels;
    copy = QImage();  // never hold two scaled copies at once
    if (width == page.width() && height == page.height()) {
        copy = page;  // shares the pixels
        return copy;
    }
    // Area averaging is used only when neither side grows. Any growth, even on one side, goes to
    // the toolkit's smooth scaling, which is then converted back to RGB32.
    if (width <= page.width() && height <= page.height())
        copy = AreaAverageScaler(page, width, height).Scaled();
    else
        copy = page.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_RGB32);
    ++scaledCopiesBuilt;
    TraceEvent("page-shrunk");
    return copy;
}

bool Image::Picture::KeepOnlyCopyAt(PictureSize size) {
    if (scaledCopy.isNull() || scaledCopy.width() != size.width ||
        scaledCopy.height() != size.height)
        return false;
    // An enlarged copy is larger than the page it came from: keep the page.
    if (size.width > pixels.width() || size.height > pixels.height()) return true;
    pixels = std::move(scaledCopy);
    scaledCopy = QImage();
    return true;
}
