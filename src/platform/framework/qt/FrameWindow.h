#pragma once

// Inside the platform layer only: the toolkit window behind a CFrameWnd.

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "framework/CFrameWnd.h"

class FrameExtentsQuestion;
class QAction;
class QMenuBar;
class QScreen;

// The frame's menu bar, handed out as the frame's menu.
struct Menu {
    QPointer<QMenuBar> bar;
};

struct CFrameWnd::Window : public QMainWindow {
    explicit Window(CFrameWnd* owner);
    ~Window() override;

    // Cleared when the frame lets go of its window, so late events go nowhere.
    CFrameWnd* frame;
    Menu menu;

    // Triggering the action routes its command; its enabled state follows
    // whether the command is handled.
    void BindCommandAction(QAction* action, unsigned id);
    // Enables each bound action by whether its command is handled now.
    void UpdateCommandActions();

    // Puts the window's outer rectangle, frame included, at `outer`. Before
    // the window is first shown, the client takes what the window manager
    // says its frame will leave of the rectangle, so that what is laid out
    // then (page 1 fitted to the view) is what the window shows. Where that
    // cannot be learnt the client takes the whole rectangle until the window
    // is framed. Either way it is fitted to the frame once framed, so that a
    // window placed where it was last time does not grow by its frame every
    // run.
    void SetFrameRect(const QRect& outer);
    // The outer rectangle the window has when it is neither maximized,
    // minimized nor full screen: the present one while it is normal, else
    // the last it had (or was asked to take).
    QRect NormalFrameRect() const;
    // See CFrameWnd::IsSettlingFirstSize.
    bool IsSettlingFirstSize() const;
    // Maximizes the window once its normal rectangle is settled.
    void Maximize();
    // Decorations on or off. A window without them that is then put exactly
    // over a whole screen becomes the full-screen window there; one put
    // anywhere else is a frameless window. Decorations back end full screen.
    void SetDecorated(bool decorated);

  protected:
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    bool IsInNormalState() const;
    // Called whenever the window moved, changed size or state.
    void GeometryChanged();
    void ApplyPendingFrame();
    // The screen whose whole area is `outer`, if any.
    QScreen* ScreenCoveredBy(const QRect& outer) const;
    void EnterFullScreen(QScreen* screen);
    void LeaveFullScreen();
    void SetFrameless(bool frameless);
    void MaximizeNow();

    std::vector<std::pair<QPointer<QAction>, unsigned>> commandActions_;
    // Asked as the window is made, answered when a placement is restored
    // before the first show; let go once the program runs.
    std::unique_ptr<FrameExtentsQuestion> frameQuestion_;
    QRect normalFrame_;
    std::optional<QRect> pendingFrame_;
    bool geometryCheckQueued_ = false;
    bool maximizeWhenPlaced_ = false;
    bool decorated_ = true;
    // Where the window was when it went full screen: the window system puts
    // it back there when full screen ends. Kept from leaving full screen
    // until the program is idle, so that a request to go back to that very
    // rectangle does not race the window system doing it.
    QRect fullScreenReturn_;
    std::optional<QRect> returningTo_;
    // The first activation has been seen, and then the program was idle once:
    // the window system's own sizes have arrived by then.
    bool activatedOnce_ = false;
    bool settledByActivation_ = false;
    // The window is being shrunk to the frame it was found to have once shown;
    // cleared by the resize that follows.
    bool fittingToFrame_ = false;
    // The program maximized the window or made it full screen: its sizes are
    // the program's from then on, never the window system's to settle. A
    // maximize the window system makes on its own (a tile, a window too
    // large for the screen) is still its own.
    bool sizedByProgram_ = false;
};
