#pragma once

// Inside the platform layer only: the view as assistive technology sees it.

#include <QAccessibleWidget>

#include "framework/qt/ViewWidget.h"

// The view is a picture, not a container of controls: its role is a
// graphic's and its name is what the view says it shows
// (CScrollView::AccessibleName), asked afresh each time. The client area
// the surface is drawn on is part of the picture and is left out of the
// children; the scroll bars stay. A change of the name is announced when
// the view is next painted, which every change of what it shows is.
class ViewAccessible : public QAccessibleWidget {
  public:
    explicit ViewAccessible(CScrollView::Widget* widget);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    // The view's name as it stands now; empty once the view is gone.
    static QString NameOf(const CScrollView::Widget* widget);

  private:
    CScrollView::Widget* View() const;
};
