#include "framework/qt/DialogIcon.h"

#include <QPainter>

#include "framework/qt/AccessibleFactory.h"
#include "framework/qt/SvgIconEngine.h"

namespace {

QIcon IconFrom(const QString& path) {
    if (path.isEmpty()) return QIcon();
    QIcon icon(new SvgIconEngine(path));
    // A missing or unreadable file: no picture at all rather than a blank one.
    return icon.isNull() ? QIcon() : icon;
}

}  // namespace

DialogIcon::DialogIcon(const QString& path, int iconId, QWidget* parent)
    : QWidget(parent), icon_(IconFrom(path)), iconId_(iconId) {
    setFixedSize(kSize, kSize);
    setFocusPolicy(Qt::NoFocus);
    // Presented as a picture rather than as an empty widget.
    InstallAccessibleFactory();
}

void DialogIcon::paintEvent(QPaintEvent*) {
    if (icon_.isNull()) return;
    QPainter painter(this);
    icon_.paint(&painter, rect());
}
