/*
 * Keeps a window's pixels across resizes. Resize reuses the existing storage block when the new
 * size fits inside it and covers at least half of it. Otherwise it allocates a block that is given
 * back when replaced, copies the overlapping top-left area from the old picture, and whitens the
 * rest. `image` views the top-left of `storage`, and Width, Height and PixelAt read through that
 * view.
 */
#include "graphics/RetainedSurface.h"

#include <algorithm>
#include <cstring>

#include "graphics/PixelMemory.h"
#include "graphics/SurfacePixels.h"

RetainedSurface::RetainedSurface() : pixels_(std::make_unique<Pixels>()) {}

RetainedSurface::~RetainedSurface() = default;

namespace {

// A view of the top-left width x height of `storage`, writable in place.
QImage ViewOf(QImage& storage, int width, int height) {
    // The view borrows storage's memory and row stride, so it is valid only while `storage` holds
    // that block.
    return QImage(storage.bits(), width, height, storage.bytesPerLine(), QImage::Format_RGB32);
}

// Whites what lies outside the top-left `keptWidth` x `keptHeight`.
void WhitenOutside(QImage& image, int keptWidth, int keptHeight) {
    const uint32_t white = 0xFFFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        const int from = y < keptHeight ? std::min(keptWidth, image.width()) : 0;
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        std::fill(row + from, row + image.width(), white);
    }
}

}  // namespace

void RetainedSurface::Resize(int width, int height) {
    QImage& old = pixels_->image;
    QImage& storage = pixels_->storage;
    if (width == old.width() && height == old.height()) return;
    if (width <= 0 || height <= 0) {
        old = QImage();
        storage = QImage();
        return;
    }
    // Within the memory there is, unless that would leave most of it unused.
    const bool fits = !storage.isNull() && width <= storage.width() && height <= storage.height() &&
                      int64_t{width} * height * 2 >= int64_t{storage.width()} * storage.height();
    // For example, storage of 1000x800 (800000 pixels) takes 990x780, because 1544400 >= 800000,
    // but not 600x600, because 720000 < 800000, which gets new memory.
    if (fits) {
        // The old size is read before `old` is reassigned. Storage beyond it may hold pixels from
        // an earlier, larger size, so that area is whitened.
        const int keptWidth = old.width(), keptHeight = old.height();
        old = ViewOf(storage, width, height);
        WhitenOutside(old, keptWidth, keptHeight);
        return;
    }
    QImage resized = NewPixelImage(width, height, QImage::Format_RGB32, PixelReuse::None);
    if (resized.isNull()) {  // out of memory: an empty surface rather than a crash
        old = QImage();
        storage = QImage();
        return;
    }
    // The copy must come before `storage` is replaced, because `old` still points into the block
    // that the move at the next step frees.
    const int sharedWidth = std::min(width, old.width());
    const int sharedHeight = std::min(height, old.height());
    for (int y = 0; y < sharedHeight; ++y)
        std::memcpy(resized.scanLine(y), old.constScanLine(y), size_t(sharedWidth) * 4);
    WhitenOutside(resized, sharedWidth, sharedHeight);
    storage = std::move(resized);
    old = ViewOf(storage, width, height);
}

int RetainedSurface::Width() const {
    return pixels_->image.width();
}

int RetainedSurface::Height() const {
    return pixels_->image.height();
}

uint32_t RetainedSurface::PixelAt(int x, int y) const {
    const QImage& image = pixels_->image;
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return 0;
    // In-range pixels are forced opaque, so the 0 returned off the surface cannot match any pixel
    // on it.
    return 0xFF000000u | reinterpret_cast<const uint32_t*>(image.constScanLine(y))[x];
}
