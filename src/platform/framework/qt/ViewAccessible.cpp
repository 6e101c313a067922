#include "framework/qt/ViewAccessible.h"

#include "framework/qt/ViewNameWatch.h"

ViewAccessible::ViewAccessible(CScrollView::Widget* widget)
    : QAccessibleWidget(widget, QAccessible::Graphic) {
    // Made only once a screen reader asks, so a session without one pays
    // nothing for the watch. It goes with the widget.
    new ViewNameWatch(widget);
}

CScrollView::Widget* ViewAccessible::View() const {
    return static_cast<CScrollView::Widget*>(widget());
}

QString ViewAccessible::NameOf(const CScrollView::Widget* widget) {
    if (widget == nullptr || widget->view == nullptr) return QString();
    return QString::fromStdString(widget->view->AccessibleName());
}

QAccessible::Role ViewAccessible::role() const {
    return QAccessible::Graphic;
}

QString ViewAccessible::text(QAccessible::Text t) const {
    // A name given to the widget directly still wins, as for any widget.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return NameOf(View());
    return QAccessibleWidget::text(t);
}

int ViewAccessible::childCount() const {
    return static_cast<int>(std::size(View()->bars));
}

QAccessibleInterface* ViewAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return QAccessible::queryAccessibleInterface(View()->bars[index]);
}

int ViewAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr) return -1;
    for (int i = 0; i < childCount(); ++i)
        if (child->object() == View()->bars[i]) return i;
    return -1;
}
