/*
 * Implements a scrollable view that draws into a retained surface and shows it in a toolkit
 * widget, which the methods that reach it check for null first. Drawing is lazy: Invalidate and
 * ClientResized set invalid_ and ask the client widget to update, and PaintInvalid later erases
 * the surface and calls OnDraw once. FlushSurface passes rectangles changed outside a paint on to
 * the widget in its own coordinates. Scroll-bar state lives in bars_, kept clamped, and is copied
 * to the widget's bars. Timers, queued work and visibility all go through the widget.
 */
#include "framework/CScrollView.h"

#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "framework/qt/NativeWidgets.h"
#include "framework/qt/ViewWidget.h"
#include "graphics/SurfacePixels.h"

QWidget* NativeWidget(const CScrollView* view) {
    return view != nullptr ? view->widget() : nullptr;
}

CScrollView::CScrollView() : widget_(new Widget(this)) {}

// The widget's back pointer is cleared before deletion, so the widget being torn down no longer
// reaches this half-destroyed view.
CScrollView::~CScrollView() {
    if (widget_ != nullptr) {
        widget_->view = nullptr;
        delete widget_;
    }
}

void CScrollView::Attach(CFrameWnd* frame, CDocument* document) {
    frame_ = frame;
    document_ = document;
}

void CScrollView::OnInitialUpdate() {
    Invalidate();
}

void CScrollView::OnSize(int, int) {}

Rect CScrollView::GetClientRect() const {
    return Rect{0, 0, surface_.Width(), surface_.Height()};
}

void CScrollView::ShowScrollBar(ScrollBarId bar, bool show) {
    // An unchanged setting returns here, so the widget is re-laid out only when a bar actually
    // appears or disappears.
    if (barShown_[bar] == show) return;
    barShown_[bar] = show;
    if (widget_ != nullptr) widget_->Relayout();
}

bool CScrollView::IsScrollBarShown(ScrollBarId bar) const {
    return barShown_[bar];
}

ScrollInfo CScrollView::GetScrollInfo(ScrollBarId bar) const {
    return bars_[bar];
}

void CScrollView::SetScrollInfo(ScrollBarId bar, const ScrollInfo& info) {
    // The clamped value is what is stored, so GetScrollInfo returns it rather than what the caller
    // passed in.
    bars_[bar] = ClampedScrollInfo(info);
    if (widget_ == nullptr) return;
    const ScrollInfo& shown = bars_[bar];
    ViewScrollBar* qbar = widget_->bars[bar];
    // Signals from the toolkit bar are blocked for the rest of this call, so setting the range
    // here is not reported back to the view as a scroll.
    QSignalBlocker quiet(qbar);
    // The toolkit bar takes the last position rather than the range end: min 0, max 99, page 10
    // gives last 90 and a page step of 10. A page of 0 gives last 99 and a step of 1, and a page
    // larger than the range gives last equal to min.
    int last = std::max(shown.min, shown.max - std::max(shown.page - 1, 0));
    qbar->SetRange(shown.min, last, std::max(shown.page, 1), shown.pos);
}

void CScrollView::SetScrollRange(ScrollBarId bar, int min, int max) {
    ScrollInfo info = bars_[bar];
    info.min = min;
    info.max = max;
    SetScrollInfo(bar, info);
}

void CScrollView::SetScrollPos(ScrollBarId bar, int pos) {
    ScrollInfo info = bars_[bar];
    info.pos = pos;
    SetScrollInfo(bar, info);
}

RetainedSurface& CScrollView::Surface() {
    return surface_;
}

void CScrollView::FlushSurface(const Rect& changed) {
    // Inside a paint the whole surface is shown right afterwards anyway.
    if (widget_ == nullptr || inPaint_ || changed.IsEmpty()) return;
    // The changed rectangle is in surface pixels and is divided by the widget's scale, rounding
    // outwards. With scale 2, left 3 and right 7 become 1 and 4, so partly covered widget pixels
    // are repainted too.
    qreal scale = widget_->Scale();
    int left = static_cast<int>(std::floor(changed.left / scale));
    int top = static_cast<int>(std::floor(changed.top / scale));
    int right = static_cast<int>(std::ceil(changed.right / scale));
    int bottom = static_cast<int>(std::ceil(changed.bottom / scale));
    widget_->client->update(QRect(left, top, right - left, bottom - top));
}

void CScrollView::Invalidate() {
    invalid_ = true;
    if (widget_ != nullptr) widget_->client->update();
}

void CScrollView::UpdateWindow() {
    PaintInvalid();
    if (widget_ != nullptr) widget_->client->update();
}

void CScrollView::PaintInvalid() {
    // inPaint_ stops OnDraw from re-entering this method. Because invalid_ is cleared before
    // drawing, an Invalidate made during OnDraw stays pending for the next paint.
    if (!invalid_ || inPaint_) return;
    inPaint_ = true;
    invalid_ = false;
    // When OnEraseBkgnd reports that it did not erase, the surface is filled with white before
    // OnDraw runs.
    if (!OnEraseBkgnd()) surface_.pixels().image.fill(Qt::white);
    OnDraw();
    inPaint_ = false;
}

uintptr_t CScrollView::SetTimer(uintptr_t id, unsigned periodMs) {
    return widget_ != nullptr ? widget_->timers.Start(id, periodMs) : 0;
}

bool CScrollView::KillTimer(uintptr_t id) {
    return widget_ != nullptr && widget_->timers.Stop(id);
}

unsigned CScrollView::TimerPeriod(uintptr_t id) const {
    return widget_ != nullptr ? widget_->timers.Period(id) : 0;
}

void CScrollView::PostToEventLoop(std::function<void()> work) {
    // The widget is the timer's context, so the work runs later from the event loop and is dropped
    // if the widget is destroyed first.
    if (widget_ != nullptr) QTimer::singleShot(0, widget_, std::move(work));
}

// A hidden widget loses the keyboard focus to whatever comes next, so the
// view takes it back when it is shown again.
void CScrollView::ShowWindow(bool show) {
    if (widget_ == nullptr) return;
    if (!show) {
        // Returning here keeps the hadFocus recorded by the first hide, which a second hide would
        // otherwise overwrite with false.
        if (widget_->isHidden()) return;
        QWidget* focus = widget_->window()->focusWidget();
        widget_->hadFocus = focus != nullptr && (focus == widget_ || widget_->isAncestorOf(focus));
        widget_->hide();
        return;
    }
    widget_->show();
    if (widget_->hadFocus) widget_->setFocus();
    // Cleared so that a later show with no hide before it does not take the focus.
    widget_->hadFocus = false;
}

bool CScrollView::IsWindowVisible() const {
    return widget_ != nullptr && !widget_->isHidden();
}

void CScrollView::ClientResized(int width, int height) {
    // An unchanged size does nothing, so no repaint and no OnSize call happen.
    if (width == surface_.Width() && height == surface_.Height()) return;
    surface_.Resize(width, height);
    // The view repaints itself whole after every size change.
    invalid_ = true;
    if (widget_ != nullptr) widget_->client->update();
    // OnSize is called after the surface has its new size and the repaint is requested.
    OnSize(width, height);
}
