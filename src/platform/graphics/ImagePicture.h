#pragma once

// Inside the platform layer only: what an Image holds.

#include <QImage>
#include <atomic>
#include <cstdint>

#include "graphics/Image.h"
#include "graphics/PictureSize.h"

struct Image::Picture {
    // The decoded page, Format_RGB32; null when the file gave no picture.
    // Decoded for a size it is shown at, it may be smaller than the page.
    QImage pixels;
    // The page's own size, whatever size `pixels` were decoded at.
    PictureSize pageSize;
    float horizontalDpi = 96.0f;
    float verticalDpi = 96.0f;
    unsigned frameCount = 0;

    // The page resampled to the size it was last drawn at, kept so that
    // drawing that size again (every scroll step) only copies pixels. Only a
    // size that fits the window is kept, so this is never larger than it.
    QImage scaledCopy;

    // The page at `width` x `height`, built once per size and kept in
    // scaledCopy: area averaging where it shrinks, the toolkit's smooth
    // (bilinear) scaling where it grows. A null image when memory runs out.
    const QImage& ScaledCopy(int width, int height);

    // Lets the decoded pixels go once the copy at `size` is all that will be
    // drawn (a page made ready ahead of being shown): that copy becomes the
    // picture. False, changing nothing, when there is no copy of that size.
    bool KeepOnlyCopyAt(PictureSize size);

    // Every scaled copy built by this process (Image::ScaledCopyCount).
    static std::atomic<int64_t> scaledCopiesBuilt;
    // Every page decoded to be shown (Image::DecodeCount).
    static std::atomic<int64_t> decodes;
};
