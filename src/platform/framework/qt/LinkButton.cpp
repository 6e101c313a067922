/*
 * Paints a caption as link-coloured text on a custom-drawn button sized from the font's metrics.
 * It repaints when the pointer enters or leaves, which switches the underline.
 */
#include "framework/qt/LinkButton.h"

#include <QPainter>

namespace {

// Room around the text, so that its underline and descenders are not cut.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

}  // namespace

LinkButton::LinkButton(const QString& text, QWidget* parent)
    : QAbstractButton(parent), caption_(text) {
    setAccessibleName(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

// Example: a caption 100 pixels wide in a 16-pixel-high font asks for 104 by 18.
QSize LinkButton::sizeHint() const {
    QFontMetrics metrics = fontMetrics();
    return QSize(metrics.horizontalAdvance(caption_) + 2 * kHorizontalMargin,
                 metrics.height() + 2 * kVerticalMargin);
}

void LinkButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont font = this->font();
    font.setUnderline(isEnabled() && hovered_);
    painter.setFont(font);
    painter.setPen(isEnabled() ? palette().color(QPalette::Link)
                               : palette().color(QPalette::Disabled, QPalette::WindowText));
    // Only the horizontal margin is taken off; centring the text vertically in the full height
    // leaves the top and bottom room.
    QRect textArea = rect().adjusted(kHorizontalMargin, 0, -kHorizontalMargin, 0);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
}

// update() schedules a repaint, so paintEvent picks up the new hover state.
void LinkButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void LinkButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}
