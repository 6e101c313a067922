#include "framework/qt/StatusBarWidget.h"

#include <qdrawutil.h>

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "framework/CStatusBar.h"
#include "framework/qt/AccessibleFactory.h"
#include "framework/qt/StatusBarAccessible.h"

StatusBarWidget::StatusBarWidget(CStatusBar* bar) : owner(bar) {
    // The panes are drawn, not widgets: the bar presents them itself.
    InstallAccessibleFactory();
    // The corner of the frame's window is resized by its border; a grip in
    // the bar would sit on top of the last pane and its control.
    setSizeGripEnabled(false);
    FitHeightToFont();
}

std::vector<QRect> StatusBarWidget::PaneRects() const {
    std::vector<QRect> rects;
    if (owner == nullptr) return rects;
    struct PaneShape {
        unsigned style = 0;
        int width = 0;
    };
    std::vector<PaneShape> panes(static_cast<size_t>(owner->GetCount()));
    for (size_t i = 0; i < panes.size(); ++i) {
        unsigned id = 0;
        owner->GetPaneInfo(static_cast<int>(i), id, panes[i].style, panes[i].width);
    }
    // The first stretching pane takes the width the others leave free, but
    // never less than its own width.
    int stretching = -1;
    int fixedWidth = 0;
    for (size_t i = 0; i < panes.size(); ++i) {
        if (stretching < 0 && (panes[i].style & SBPS_STRETCH) != 0)
            stretching = static_cast<int>(i);
        else
            fixedWidth += std::max(panes[i].width, 0);
    }
    int gaps = panes.empty() ? 0 : kSpacing * (static_cast<int>(panes.size()) - 1);
    int freeWidth = width() - 2 * kHorizontalBorder - gaps - fixedWidth;
    int height = std::max(this->height() - 2 * kVerticalBorder, 0);
    int x = kHorizontalBorder;
    for (size_t i = 0; i < panes.size(); ++i) {
        int paneWidth = std::max(panes[i].width, 0);
        if (static_cast<int>(i) == stretching) paneWidth = std::max(paneWidth, freeWidth);
        rects.emplace_back(x, kVerticalBorder, paneWidth, height);
        x += paneWidth + kSpacing;
    }
    return rects;
}

QRect StatusBarWidget::PaneRect(int index) const {
    std::vector<QRect> rects = PaneRects();
    if (index < 0 || index >= static_cast<int>(rects.size())) return QRect();
    return rects[index];
}

QString StatusBarWidget::PaneText(int index) const {
    if (owner == nullptr) return QString();
    return QString::fromStdString(owner->GetPaneText(index));
}

void StatusBarWidget::RepaintPane(int index, bool now) {
    QRect pane = PaneRect(index);
    if (now && isVisible())
        repaint(pane);
    else
        update(pane);
}

void StatusBarWidget::PaneTextChanged(int index, const QString& before) {
    // Without a screen reader listening the toolkit sends nothing, and no
    // interface is made just for that.
    if (!QAccessible::isActive()) return;
    if (auto* bar = dynamic_cast<StatusBarAccessible*>(QAccessible::queryAccessibleInterface(this)))
        bar->PaneTextChanged(index, before);
}

void StatusBarWidget::ReportSize() {
    if (owner == nullptr || size() == reportedSize_) return;
    reportedSize_ = size();
    owner->SizeChangedTo(width(), height());
}

// As high as one line of the bar's font with a little room, between the
// top and bottom borders.
QSize StatusBarWidget::sizeHint() const {
    int height = fontMetrics().height() + 2 * kTextInset + 2 * kVerticalBorder;
    return QSize(QStatusBar::sizeHint().width(), height);
}

QSize StatusBarWidget::minimumSizeHint() const {
    return QSize(0, sizeHint().height());
}

void StatusBarWidget::FitHeightToFont() {
    setMinimumHeight(sizeHint().height());
}

void StatusBarWidget::paintEvent(QPaintEvent* event) {
    if (owner == nullptr) return;
    QPainter painter(this);
    std::vector<QRect> rects = PaneRects();
    for (size_t i = 0; i < rects.size(); ++i) {
        if (!rects[i].intersects(event->rect())) continue;
        PaintPane(painter, rects[i], owner->GetPaneStyle(static_cast<int>(i)),
                  PaneText(static_cast<int>(i)));
    }
}

void StatusBarWidget::PaintPane(QPainter& painter, const QRect& pane, unsigned style,
                                const QString& text) const {
    if ((style & SBPS_NOBORDERS) == 0) qDrawShadeRect(&painter, pane, palette(), true, 1);
    QRect textArea = pane.adjusted(kTextInset, 0, -kTextInset, 0);
    if (textArea.width() <= 0 || text.isEmpty()) return;
    // Plain text on one line: markup, mnemonics and tabs are shown as they
    // stand, and what does not fit ends in an ellipsis.
    QString shown = fontMetrics().elidedText(text, Qt::ElideRight, textArea.width());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void StatusBarWidget::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    ReportSize();
}

void StatusBarWidget::changeEvent(QEvent* event) {
    QStatusBar::changeEvent(event);
    if (event->type() == QEvent::FontChange) FitHeightToFont();
}
