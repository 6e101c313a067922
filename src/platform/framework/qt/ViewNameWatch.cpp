/*
 * Filters paint events on the view's client area and, when the view's name differs from the one
 * last seen, announces the change. The last name is seeded at construction, so only a real change
 * is announced.
 */
#include "framework/qt/ViewNameWatch.h"

#include <QAccessible>
#include <QEvent>

#include "framework/qt/AccessibleNameChange.h"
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
            AccessibleNameChange::Announce(QAccessible::queryAccessibleInterface(view_));
        }
    }
    // The paint is always passed on; the filter only watches it.
    return QObject::eventFilter(watched, event);
}
