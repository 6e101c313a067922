#include "framework/qt/ViewWidget.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QTimerEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "framework/InvalidArgumentReport.h"
#include "framework/qt/AccessibleFactory.h"
#include "framework/qt/KeyTranslation.h"
#include "framework/qt/ToolkitApplication.h"
#include "graphics/SurfacePixels.h"
#include "system/Trace.h"

ClientArea::ClientArea(CScrollView::Widget* owner) : QWidget(owner), owner_(owner) {
    // Every pixel comes from the retained surface.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ClientArea::paintEvent(QPaintEvent* event) {
    CScrollView* view = owner_->view;
    if (view == nullptr) return;
    owner_->PaintInvalid();
    QImage& image = view->Surface().pixels().image;
    qreal scale = owner_->Scale();
    QPainter painter(this);
    QRectF target = event->rect();
    QRectF source(target.x() * scale, target.y() * scale, target.width() * scale,
                  target.height() * scale);
    painter.drawImage(target, image, source);
    painter.end();
    // The first paint that shows a page ends start-up as the user sees it (the
    // toolkit puts these pixels on the screen as this paint returns). The
    // engine draws pages into the surface outside any paint (opening a comic
    // fits and draws page 1 at once), so the surface, not this paint, knows
    // whether it holds one; a paint before that shows only the empty window.
    // Once per view: what follows is reading, not start-up.
    if (view->Surface().pixels().pictureDrawn) ToolkitApplication::NotePagePainted();
    if (!pageShownTraced_ && view->Surface().pixels().pictureDrawn) {
        pageShownTraced_ = true;
        TraceEvent("page-on-screen");
    }
}

void ClientArea::wheelEvent(QWheelEvent* event) {
    // Handed on explicitly: the toolkit passes only the window system's own
    // wheel events up to the parent.
    QCoreApplication::sendEvent(owner_, event);
}

CScrollView::Widget::Widget(CScrollView* owner)
    : view(owner),
      client(new ClientArea(this)),
      bars{new ViewScrollBar(Qt::Horizontal, this,
                             [this](int code, int position) { OnScroll(SB_HORZ, code, position); }),
           new ViewScrollBar(Qt::Vertical, this, [this](int code, int position) {
               OnScroll(SB_VERT, code, position);
           })} {
    bars[SB_HORZ]->hide();
    bars[SB_VERT]->hide();
    setFocusPolicy(Qt::StrongFocus);
    // The view is drawn, not made of controls: it presents itself as a picture.
    InstallAccessibleFactory();
}

CScrollView::Widget::~Widget() {
    if (view == nullptr) return;
    view->widget_ = nullptr;
    view->OnDestroy();
}

qreal CScrollView::Widget::Scale() const {
    return devicePixelRatioF();
}

void CScrollView::Widget::PaintInvalid() {
    if (view != nullptr) view->PaintInvalid();
}

void CScrollView::Widget::resizeEvent(QResizeEvent*) {
    TraceEvent("view-resized");
    Relayout();
}

void CScrollView::Widget::OnScroll(ScrollBarId bar, int code, int position) {
    if (view == nullptr) return;
    RunReportingInvalidArgument(view->GetParentFrame(), [&] {
        if (bar == SB_VERT)
            view->OnVScroll(code, position);
        else
            view->OnHScroll(code, position);
    });
}

// A held key's repeats are handed on one at a time, each once the window
// system's events that came with it have been seen: those that came while the
// view was busy with the last one (drawing a page that was not ready, say)
// are let go, so that the keys never get ahead of the pages shown. No queue
// of turns then builds up behind a slow page, and when the key is released
// the page shown is the last one drawn or the one after it. A key pressed
// anew is never let go, and comes after the repeat before it.
void CScrollView::Widget::keyPressEvent(QKeyEvent* event) {
    const int key = VirtualKeyOf(*event);
    if (!event->isAutoRepeat()) {
        HandRepeatOn();
        OnKey(key);
    } else if (repeatWaiting != 0) {
        TraceEvent("key-repeat-let-go");
    } else {
        repeatWaiting = key;
        QMetaObject::invokeMethod(
            this, [this] { HandRepeatOn(); }, Qt::QueuedConnection);
    }
    QWidget::keyPressEvent(event);
}

void CScrollView::Widget::HandRepeatOn() {
    const int key = std::exchange(repeatWaiting, 0);
    if (key != 0) OnKey(key);
}

void CScrollView::Widget::OnKey(int virtualKey) {
    if (view == nullptr) return;
    RunReportingInvalidArgument(view->GetParentFrame(), [&] { view->OnKeyDown(virtualKey); });
}

void CScrollView::Widget::timerEvent(QTimerEvent* event) {
    uintptr_t id = timers.IdOf(event->timerId());
    if (id == 0) {
        QWidget::timerEvent(event);
        return;
    }
    if (view != nullptr)
        RunReportingInvalidArgument(view->GetParentFrame(), [&] { view->OnTimer(id); });
}

void CScrollView::Widget::wheelEvent(QWheelEvent* event) {
    QPoint angle = event->angleDelta();
    // A sideways turn is another notification, which the view does not take;
    // the empty events that open and close a touchpad gesture are no turn.
    bool sideways = angle.y() == 0 && angle.x() != 0;
    bool gestureEdge =
        angle.isNull() && (event->phase() == Qt::ScrollBegin || event->phase() == Qt::ScrollEnd);
    if (view == nullptr || sideways || gestureEdge) {
        event->ignore();
        return;
    }
    // The delta travels as a signed 16-bit number.
    int delta = std::clamp(angle.y(), int{INT16_MIN}, int{INT16_MAX});
    RunReportingInvalidArgument(view->GetParentFrame(), [&] { view->OnMouseWheel(delta); });
    event->accept();
}

void CScrollView::Widget::Relayout() {
    if (view == nullptr) return;
    int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool vertical = view->barShown_[SB_VERT];
    bool horizontal = view->barShown_[SB_HORZ];
    int width = std::max(0, this->width() - (vertical ? thickness : 0));
    int height = std::max(0, this->height() - (horizontal ? thickness : 0));
    client->setGeometry(0, 0, width, height);
    bars[SB_VERT]->setGeometry(width, 0, thickness, height);
    bars[SB_HORZ]->setGeometry(0, height, width, thickness);
    bars[SB_VERT]->setVisible(vertical);
    bars[SB_HORZ]->setVisible(horizontal);
    qreal scale = Scale();
    view->ClientResized(static_cast<int>(std::lround(width * scale)),
                        static_cast<int>(std::lround(height * scale)));
}
