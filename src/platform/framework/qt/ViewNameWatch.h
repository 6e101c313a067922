#pragma once

// Inside the platform layer only: announces a change of the view's name.

#include <QObject>
#include <QString>

#include "framework/qt/ViewWidget.h"

// Watches the view's client area being painted and, when the view's name
// differs from the one last seen, tells assistive technology that the name
// changed, so that a screen reader following the view speaks the new one.
// Every page turn, zoom, open and close of a comic repaints the view, and
// the view's own code need not say where its pages change. A child of the
// view's widget, it goes with it.
class ViewNameWatch : public QObject {
  public:
    explicit ViewNameWatch(CScrollView::Widget* view);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    CScrollView::Widget* view_;
    QString lastName_;
};
