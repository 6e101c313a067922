#include "framework/qt/ViewNameWatch.h"

#include <QAccessible>
#include <QEvent>

#include "framework/qt/ViewAccessible.h"

ViewNameWatch::ViewNameWatch(CScrollView::Widget* view)
    : QObject(view), view_(view), lastName_(ViewAccessible::NameOf(view)) {
    view->client->installEventFilter(this);
}

bool ViewNameWatch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        QString name = ViewAccessible::NameOf(view_);
        if (name != lastName_) {
            lastName_ = name;
            QAccessibleEvent changed(view_, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
        }
    }
    return QObject::eventFilter(watched, event);
}
