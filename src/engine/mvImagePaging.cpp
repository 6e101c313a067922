// Page stepping: each step brings in the new page (after letting the old one
// go, so that at most one decoded page is held), places it vertically and
// draws. The page rectangle, the zoom and the bars' ranges stay as laid out,
// so the new page is decoded, or was made ready ahead, at the rectangle's size.
#include "EngineArithmetic.h"
#include "engine/mvImage.h"
#include "graphics/ScrollWindow.h"

using engine_arithmetic::Truncate;

void mvImage::NextPage() {
    // At the end holding the key down costs nothing: no decode, no drawing.
    if (currentIndex == pageCount - 1) return;
    int clientHeight = window->GetClientRect().Height();
    if (currentIndex < pageCount - 1) ++currentIndex;
    BringPage(currentIndex, PageRectangle());
    PlaceTop(clientHeight);
    SyncScrollPosition(currentIndex);
    Draw(true);
    WorkAhead();
}

void mvImage::PreviousPage() {
    if (currentIndex == 0) return;
    if (currentIndex > 0) --currentIndex;
    BringPage(currentIndex, PageRectangle());
    int clientHeight = window->GetClientRect().Height();
    PlaceBottom(clientHeight);
    SyncScrollPosition(currentIndex);
    Draw(true);
    WorkAhead();
}

void mvImage::FirstPage() {
    int clientHeight = window->GetClientRect().Height();
    BringPage(0, PageRectangle());
    currentIndex = 0;
    PlaceTop(clientHeight);
    SyncScrollPosition(0);
    Draw(true);
    WorkAhead();
}

void mvImage::LastPage() {
    int clientHeight = window->GetClientRect().Height();
    int last = pageCount - 1;
    BringPage(last, PageRectangle());
    currentIndex = last;
    PlaceBottom(clientHeight);
    SyncScrollPosition(last);
    Draw(true);
    WorkAhead();
}

void mvImage::GoToPage(int n) {
    int clientHeight = window->GetClientRect().Height();
    currentIndex = n;
    BringPage(n, PageRectangle());
    PlaceTop(clientHeight);
    // The thumb stays where the user dropped it.
    Draw(true);
    WorkAhead();
}

void mvImage::FitPage(int n) {
    const Rect client = window->GetClientRect();
    BringPage(n, ShownSize::FittedInto(PictureSize{client.Width(), client.Height()}));
    // The fit measures the page now held and starts the book at its top; the
    // engine then moves onto page n, whose picture it already shows.
    FitAndDraw();
    currentIndex = n;
    SyncScrollPosition(n);
    WorkAhead();
}

void mvImage::SyncScrollPosition(int index) {
    int clientHeight = window->GetClientRect().Height();
    float step = ThumbStepPerPage(clientHeight);
    window->SetScrollPos(SB_VERT, Truncate(static_cast<double>(step) * index));
}

float mvImage::ThumbStepPerPage(int clientHeight) const {
    if (pageCount <= 0) return 0.0f;
    long long span = longDocument ? kLongDocumentLimit - clientHeight
                                  : static_cast<long long>(pageCount) * drawHeight - clientHeight;
    return static_cast<float>(static_cast<double>(span) / pageCount);
}

int mvImage::PageAtThumb(int position, int clientHeight) const {
    float step = ThumbStepPerPage(clientHeight);
    // The thumb exists only while the book is taller than the window, so the
    // step is positive; anything else stands for the first page.
    if (!(step > 0.0f)) return 0;
    int index = Truncate(position / static_cast<double>(step));
    if (index >= pageCount) index = pageCount - 1;
    return index < 0 ? 0 : index;
}

void mvImage::PlaceTop(int clientHeight) {
    originY = clientHeight < drawHeight ? 0 : (clientHeight - drawHeight) / 2;
    vOffset = 0;
}

void mvImage::PlaceBottom(int clientHeight) {
    if (clientHeight < drawHeight) {
        originY = 0;
        vOffset = clientHeight - drawHeight;
    } else {
        PlaceTop(clientHeight);
    }
}
