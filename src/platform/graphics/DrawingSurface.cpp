#include "graphics/DrawingSurface.h"

#include <QPainter>
#include <algorithm>
#include <cstring>

#include "graphics/AreaAverageScaler.h"
#include "graphics/Image.h"
#include "graphics/ImagePicture.h"
#include "graphics/RetainedSurface.h"
#include "graphics/ScrollWindow.h"
#include "graphics/SurfacePixels.h"

namespace {

Rect Bounds(const QImage& image) {
    return Rect{0, 0, image.width(), image.height()};
}

void Fill(QImage& surface, const Rect& area, uint32_t argb) {
    // White, the only colour the engine fills with, is one repeated byte.
    const bool oneByte = (argb & 0xFF) * 0x01010101u == argb;
    for (int y = area.top; y < area.bottom; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(surface.scanLine(y)) + area.left;
        if (oneByte)
            std::memset(row, static_cast<int>(argb & 0xFF), size_t(area.Width()) * 4);
        else
            std::fill_n(row, area.Width(), argb);
    }
}

// Copies the part of `picture` (drawn with its top-left at `origin`) that
// falls inside `visible` onto the surface.
void CopyVisible(const QImage& picture, int originX, int originY, const Rect& visible,
                 QImage& surface) {
    const size_t rowBytes = size_t(visible.Width()) * 4;
    for (int y = visible.top; y < visible.bottom; ++y)
        std::memcpy(reinterpret_cast<uint32_t*>(surface.scanLine(y)) + visible.left,
                    reinterpret_cast<const uint32_t*>(picture.constScanLine(y - originY)) +
                        (visible.left - originX),
                    rowBytes);
}

// Bilinear filtering of only the visible part: the painter clips the
// rectangle to the surface before it fetches a pixel, so a page zoomed far
// beyond the window is never built whole.
void PaintBilinear(const QImage& page, const Rect& dest, QImage& surface) {
    QPainter painter(&surface);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(dest.left, dest.top, dest.Width(), dest.Height()), page);
}

}  // namespace

DrawingSurface::DrawingSurface(ScrollWindow& window) : window_(window) {}

DrawingSurface::~DrawingSurface() = default;

void DrawingSurface::FillOutside(const Rect& keep, uint32_t argb) {
    QImage& surface = window_.Surface().pixels().image;
    const Rect all = Bounds(surface);
    if (all.IsEmpty()) return;
    const uint32_t opaque = argb | 0xFF000000u;
    const Rect inside = keep.Intersected(all);
    if (inside.IsEmpty()) {
        Fill(surface, all, opaque);
        changed_ = changed_.United(all);
        return;
    }
    const Rect bands[] = {
        {0, 0, all.right, inside.top},                         // above
        {0, inside.bottom, all.right, all.bottom},             // below
        {0, inside.top, inside.left, inside.bottom},           // left
        {inside.right, inside.top, all.right, inside.bottom},  // right
    };
    for (const Rect& band : bands) {
        if (band.IsEmpty()) continue;
        Fill(surface, band, opaque);
        changed_ = changed_.United(band);
    }
}

void DrawingSurface::DrawImage(Image* image, const Rect& dest) {
    if (image == nullptr || !image->HasPicture() || dest.IsEmpty()) return;
    QImage& surface = window_.Surface().pixels().image;
    const Rect visible = dest.Intersected(Bounds(surface));
    if (visible.IsEmpty()) return;
    // Zoomed in past the size the page was decoded at: decoded again, larger.
    image->DecodeToCover(PictureSize{dest.Width(), dest.Height()});
    Image::Picture& picture = image->picture();
    const QImage& page = picture.pixels;

    if (dest.Width() <= surface.width() && dest.Height() <= surface.height()) {
        // Fits the window (the fitted page, every scroll step at that zoom):
        // scale once, then each draw only copies.
        const QImage& copy = picture.ScaledCopy(dest.Width(), dest.Height());
        if (copy.isNull()) return;
        CopyVisible(copy, dest.left, dest.top, visible, surface);
    } else if (dest.Width() <= page.width() && dest.Height() <= page.height()) {
        // Larger than the window but still a shrink: average only the
        // visible part, straight onto the surface.
        const Rect part{visible.left - dest.left, visible.top - dest.top, visible.right - dest.left,
                        visible.bottom - dest.top};
        AreaAverageScaler(page, dest.Width(), dest.Height())
            .ScalePart(part, surface.scanLine(visible.top) + qsizetype{visible.left} * 4,
                       surface.bytesPerLine());
    } else {
        PaintBilinear(page, dest, surface);
    }
    window_.Surface().pixels().pictureDrawn = true;
    changed_ = changed_.United(visible);
}

void DrawingSurface::Flush() {
    if (changed_.IsEmpty()) return;
    window_.FlushSurface(changed_);
    changed_ = Rect{};
}
