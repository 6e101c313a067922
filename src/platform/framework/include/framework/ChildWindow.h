#pragma once

#include <memory>

#include "graphics/Geometry.h"

class CStatusBar;

// A control that lives inside a bar: a child window with a control id. The
// bar keeps track of its controls, so that a command nobody handles shows
// its control disabled. Either the bar or the control may go first.
class ChildWindow {
  public:
    // Destroys the window if it still exists.
    virtual ~ChildWindow();
    ChildWindow(const ChildWindow&) = delete;
    ChildWindow& operator=(const ChildWindow&) = delete;

    bool IsCreated() const;
    unsigned GetDlgCtrlID() const { return id_; }
    // The bar the control was created on; null once that bar is gone.
    CStatusBar* GetParentBar() const { return parent_; }

    // The window's rectangle on the screen; empty without a window.
    Rect GetWindowRect() const;
    // Places the window in its bar's client coordinates; with `repaint` it
    // is drawn again at once.
    void MoveWindow(int x, int y, int width, int height, bool repaint = true);
    void ShowWindow(bool show);
    // Whether the window and every window it lies in are shown.
    bool IsWindowVisible() const;
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    // Destroys the window and takes the control off its bar; the object
    // stays. False when there was no window.
    bool DestroyWindow();

    // The toolkit widget, known inside the platform layer only.
    struct Native;
    Native* native() const { return native_.get(); }

    // For the bar: it is going before the control.
    void ForgetBar() { parent_ = nullptr; }

  protected:
    ChildWindow();
    // The derived class has made its window inside `parent`'s window and put
    // it into native(): the control joins the bar under `id`.
    void JoinBar(CStatusBar* parent, unsigned id);

  private:
    std::unique_ptr<Native> native_;
    CStatusBar* parent_ = nullptr;  // cleared when the bar goes first
    unsigned id_ = 0;
};
