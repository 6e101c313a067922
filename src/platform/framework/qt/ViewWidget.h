#pragma once

// Inside the platform layer only: the toolkit widgets behind a CScrollView.

#include <QWidget>

#include "framework/CScrollView.h"
#include "framework/qt/ViewScrollBar.h"
#include "framework/qt/WindowTimers.h"

// The client area: shows the view's retained surface.
class ClientArea : public QWidget {
  public:
    explicit ClientArea(CScrollView::Widget* owner);

  protected:
    void paintEvent(QPaintEvent* event) override;
    // The wheel belongs to the view as a whole.
    void wheelEvent(QWheelEvent* event) override;

  private:
    CScrollView::Widget* owner_;
    bool pageShownTraced_ = false;  // "page-on-screen" has been traced
};

struct CScrollView::Widget : public QWidget {
    explicit Widget(CScrollView* owner);
    ~Widget() override;

    // Places the client area and the shown bars; tells the view when the
    // client area changed size.
    void Relayout();
    // Device pixels per layout pixel.
    qreal Scale() const;
    // Lets the view erase and draw what is invalid before the surface is shown.
    void PaintInvalid();

    CScrollView* view;  // cleared when the view goes first
    ClientArea* client;
    ViewScrollBar* bars[2];
    WindowTimers timers{this};
    // Whether the keyboard focus was in the view when it was last hidden.
    bool hadFocus = false;
    // A held key's repeat waiting for the event loop (0: none): its
    // virtual-key code.
    int repeatWaiting = 0;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    void OnScroll(ScrollBarId bar, int code, int position);
    void OnKey(int virtualKey);
    // Hands the repeat waiting, if any, to the view.
    void HandRepeatOn();
};
