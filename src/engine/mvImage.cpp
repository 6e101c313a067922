#include "engine/mvImage.h"

#include <algorithm>
#include <climits>

#include "graphics/DrawingSurface.h"
#include "graphics/Image.h"
#include "graphics/PagesAhead.h"
#include "graphics/ScrollWindow.h"
#include "system/InvalidArgument.h"

namespace {

constexpr uint32_t kBackground = 0xFFFFFFFF;

// a * b / c, truncated toward zero. The product is taken in 64 bits, so it
// cannot overflow for int operands; a quotient beyond the int range is held
// at its end rather than wrapped. The divisor is never 0 here: every caller
// divides by a resolution or a display size that is at least 1.
int MulDiv(long long a, long long b, long long c) {
    return static_cast<int>(std::clamp<long long>(a * b / c, INT_MIN, INT_MAX));
}

}  // namespace

mvImage::mvImage(ScrollWindow* boundWindow) : window(boundWindow) {}

mvImage::~mvImage() = default;

void mvImage::LoadImageFile(const std::string& path) {
    image.reset();
    pictureIndex = -1;
    // The pages made ready are the last comic's.
    if (pagesAhead != nullptr) pagesAhead->Forget();
    // Probed as a picture only for its frame count, which the print dialog takes as its last page.
    auto probe = std::make_unique<Image>(path);
    frameCount = probe->FrameCount();
    zoomPercent = 100.0;
    documentOpen = true;
    hOffset = 0;
    vOffset = 0;
}

void mvImage::SetPageList(PageList* pages) {
    image.reset();
    pictureIndex = -1;
    if (pagesAhead != nullptr) pagesAhead->Forget();
    pageList = pages;
    if (pages == nullptr || pages->empty()) ThrowInvalidArgument();
    // Measured for the status line, and shown fitted to the window next.
    const Rect client = window->GetClientRect();
    auto first = std::make_unique<Image>(
        (*pages)[0], ShownSize::FittedInto(PictureSize{client.Width(), client.Height()}));
    pageCount = static_cast<int>(pages->size());
    firstPageHeight = first->Height();
    firstPageWidth = first->Width();
    image = std::move(first);
    pictureIndex = 0;
}

bool mvImage::GetDisplaySize(int& width, int& height) const {
    if (image == nullptr) return false;
    int w = image->Width();
    int h = image->Height();
    if (w == 0 || h == 0) {
        width = 1;
        height = 1;
        return true;
    }
    int hr = static_cast<int>(image->HorizontalResolution());
    int vr = static_cast<int>(image->VerticalResolution());
    // A resolution under 1 dpi says nothing usable: lay the pixels out as they are
    // rather than divide by zero.
    if (hr <= 0 || vr <= 0 || hr == vr) {
        width = w;
        height = h;
    } else if (hr > vr) {
        width = MulDiv(w, vr, hr);
        height = h;
    } else {
        width = w;
        height = MulDiv(h, hr, vr);
    }
    // An extreme resolution ratio must not shrink an axis to nothing.
    width = std::max(width, 1);
    height = std::max(height, 1);
    return true;
}

int mvImage::ApplyLongDocumentRule(long long documentHeight, int clientHeight) {
    if (documentHeight > kLongDocumentLimit) {
        longDocument = true;
        // The window would have to be taller than the whole range for the
        // divisor to vanish; keep it at least one unit.
        int units = std::max(kLongDocumentLimit - clientHeight, 1);
        scrollScale = static_cast<float>(static_cast<double>(documentHeight) / units);
        return kLongDocumentLimit;
    }
    longDocument = false;
    scrollScale = 1.0f;
    return static_cast<int>(documentHeight);
}

void mvImage::ConfigureBar(ScrollBarId bar, int maximum, int page, int position) {
    window->SetScrollInfo(bar, ScrollInfo{0, maximum, page, position});
    window->SetScrollRange(bar, 0, maximum);
    window->SetScrollPos(bar, position);
    window->ShowScrollBar(bar, true);
}

void mvImage::ConfigureVerticalBar(int maximum, int clientHeight, int position) {
    ConfigureBar(SB_VERT, maximum, clientHeight, position);
    vertBarShown = true;
}

void mvImage::FitToWindow() {
    FitAndDraw();
    WorkAhead();
}

void mvImage::FitAndDraw() {
    inLayout = true;
    window->ShowScrollBar(SB_VERT, false);
    window->ShowScrollBar(SB_HORZ, false);
    vertBarShown = false;
    horzBarShown = false;
    currentIndex = 0;

    Rect client = window->GetClientRect();
    int clientWidth = client.Width();
    int clientHeight = client.Height();
    if (!GetDisplaySize(displayWidth, displayHeight)) {
        // No picture object to measure: lay out a unit square rather than
        // divide by a size that was never set.
        displayWidth = 1;
        displayHeight = 1;
    }

    drawHeight = clientHeight;
    drawWidth = MulDiv(displayWidth, clientHeight, displayHeight);
    if (drawWidth > clientWidth) {
        drawWidth = clientWidth;
        drawHeight = MulDiv(clientWidth, displayHeight, displayWidth);
    }

    long long documentHeight = static_cast<long long>(pageCount) * drawHeight;
    int barMaximum = ApplyLongDocumentRule(documentHeight, clientHeight);

    hOffset = 0;
    vOffset = 0;
    originX = (clientWidth - drawWidth) / 2;
    originY = 0;

    if (documentHeight > clientHeight) ConfigureVerticalBar(barMaximum, clientHeight, 0);

    inLayout = false;
    zoomPercent = drawHeight * 100.0 / displayHeight;
    Draw(true);
}

void mvImage::Draw(bool fillBackground) {
    DrawingSurface surface(*window);
    Rect page{originX + hOffset, originY + vOffset, originX + hOffset + drawWidth,
              originY + vOffset + drawHeight};
    if (fillBackground) surface.FillOutside(page, kBackground);
    surface.DrawImage(image.get(), page);
    surface.Flush();
}
