#include "framework/qt/FrameWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "framework/qt/FrameExtentsQuestion.h"
#include "system/Trace.h"

namespace {

// How long a window waits for the window manager's frame before it is
// maximized all the same.
constexpr int kFrameWaitMs = 1000;

// The dropped file's path as the file system's bytes: the URL's encoded
// path is decoded byte for byte, so names that are not UTF-8 survive.
std::vector<std::string> LocalPaths(const QMimeData* data) {
    std::vector<std::string> paths;
    if (data == nullptr || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        QByteArray encoded = url.path(QUrl::FullyEncoded).toLatin1();
        paths.push_back(QByteArray::fromPercentEncoding(encoded).toStdString());
    }
    return paths;
}

}  // namespace

CFrameWnd::Window::Window(CFrameWnd* owner)
    : frame(owner), frameQuestion_(std::make_unique<FrameExtentsQuestion>()) {
    // The frame is asked for only while the window is being made; the
    // question's window goes before the program does anything else.
    QTimer::singleShot(0, this, [this] { frameQuestion_.reset(); });
}

CFrameWnd::Window::~Window() = default;

bool CFrameWnd::Window::IsInNormalState() const {
    return (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) ==
           0;
}

void CFrameWnd::Window::SetFrameRect(const QRect& outer) {
    if (!decorated_) {
        if (QScreen* screen = ScreenCoveredBy(outer)) {
            EnterFullScreen(screen);
            return;
        }
        LeaveFullScreen();
        SetFrameless(true);
        setGeometry(outer);
        return;
    }
    if (returningTo_.has_value() && *returningTo_ == outer) {
        returningTo_.reset();
        return;
    }
    // The normal rectangle until the window is seen normal at another: a
    // window the desktop maximizes (or tiles as maximized) from its first
    // show has never had one of its own.
    normalFrame_ = outer;
    QMargins margins = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    if (isVisible() && !margins.isNull()) {
        pendingFrame_.reset();
        resize(outer.width() - margins.left() - margins.right(),
               outer.height() - margins.top() - margins.bottom());
    } else {
        // The client takes what the frame will leave of the rectangle, so
        // that what is laid out before the window is shown (page 1 fitted to
        // the view) is what the window shows. Where the frame cannot be
        // learnt before, the client takes the whole rectangle for now; either
        // way it is fitted to the frame once the window is framed.
        pendingFrame_ = outer;
        std::optional<QMargins> extents;
        if (frameQuestion_ != nullptr && !isVisible()) extents = frameQuestion_->Answer();
        resize(outer.marginsRemoved(extents.value_or(QMargins())).size());
    }
    // A top-level window's position is its frame's.
    move(outer.topLeft());
}

QRect CFrameWnd::Window::NormalFrameRect() const {
    if (pendingFrame_.has_value()) return *pendingFrame_;
    if (IsInNormalState()) return frameGeometry();
    return normalFrame_;
}

void CFrameWnd::Window::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    GeometryChanged();
}

void CFrameWnd::Window::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The layout has already handed the new size on to the view (before this
    // handler runs), so the view has seen the fit to the frame as settling.
    fittingToFrame_ = false;
    GeometryChanged();
}

bool CFrameWnd::Window::IsSettlingFirstSize() const {
    return !sizedByProgram_ && (!settledByActivation_ || fittingToFrame_);
}

void CFrameWnd::Window::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) GeometryChanged();
}

// The window manager may report a maximized window's new size before its new
// state: the window is looked at once both have arrived.
void CFrameWnd::Window::GeometryChanged() {
    if (geometryCheckQueued_) return;
    geometryCheckQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        geometryCheckQueued_ = false;
        if (!IsInNormalState()) return;
        if (pendingFrame_.has_value()) ApplyPendingFrame();
        // The normal rectangle, and a maximize waiting for it, wait for the
        // window to take the size it was just fitted to: a maximize asked
        // for while that resize is on its way may be lost under it.
        if (pendingFrame_.has_value() || fittingToFrame_) return;
        normalFrame_ = frameGeometry();
        if (maximizeWhenPlaced_) {
            maximizeWhenPlaced_ = false;
            MaximizeNow();
        }
    });
}

// A window maximized before its frame is known would return from maximized
// to the rectangle it had before the frame was taken off it: too large by
// its frame. So it waits for its rectangle to be finished, or for a while at
// most where no frame ever comes.
void CFrameWnd::Window::Maximize() {
    if ((!pendingFrame_.has_value() && !fittingToFrame_) || !isVisible()) {
        MaximizeNow();
        return;
    }
    maximizeWhenPlaced_ = true;
    QTimer::singleShot(kFrameWaitMs, this, [this] {
        if (!maximizeWhenPlaced_) return;
        maximizeWhenPlaced_ = false;
        MaximizeNow();
    });
}

void CFrameWnd::Window::MaximizeNow() {
    sizedByProgram_ = true;
    showMaximized();
}

void CFrameWnd::Window::SetDecorated(bool decorated) {
    if (decorated == decorated_) return;
    decorated_ = decorated;
    if (decorated) {
        LeaveFullScreen();
        SetFrameless(false);
        return;
    }
    // Frameless only if no full-screen rectangle follows at once: dropping
    // the frame of a window that is about to fill a screen would only make
    // it flicker.
    QTimer::singleShot(0, this, [this] {
        if (!decorated_ && !(windowState() & Qt::WindowFullScreen)) SetFrameless(true);
    });
}

QScreen* CFrameWnd::Window::ScreenCoveredBy(const QRect& outer) const {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry() == outer) return screen;
    return nullptr;
}

// The desktop's own full-screen state, not a window stretched by hand: only
// that puts the window above the panels, and the window manager lowers it
// again like any window when another one is raised. The window manager
// fills the screen the window is on, so the window first goes there.
void CFrameWnd::Window::EnterFullScreen(QScreen* screen) {
    if (windowState() & Qt::WindowFullScreen) return;
    sizedByProgram_ = true;
    pendingFrame_.reset();
    maximizeWhenPlaced_ = false;
    fullScreenReturn_ = frameGeometry();
    if (this->screen() != screen) {
        QRect area = screen->availableGeometry();
        move(area.topLeft());
        fullScreenReturn_ = QRect();
    }
    setWindowState(windowState() | Qt::WindowFullScreen);
}

void CFrameWnd::Window::LeaveFullScreen() {
    if (!(windowState() & Qt::WindowFullScreen)) return;
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    if (fullScreenReturn_.isNull()) return;
    returningTo_ = fullScreenReturn_;
    QTimer::singleShot(0, this, [this] { returningTo_.reset(); });
}

// Changing a shown window's flags takes it off the screen; it is shown again
// at once.
void CFrameWnd::Window::SetFrameless(bool frameless) {
    if (windowFlags().testFlag(Qt::FramelessWindowHint) == frameless) return;
    bool shown = isVisible();
    setWindowFlag(Qt::FramelessWindowHint, frameless);
    if (shown) show();
}

void CFrameWnd::Window::ApplyPendingFrame() {
    QMargins margins = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    if (!margins.isNull()) {
        // The frame is known now: shrink the client so the whole window
        // takes the rectangle asked for.
        QRect outer = *pendingFrame_;
        pendingFrame_.reset();
        const QSize client(outer.width() - margins.left() - margins.right(),
                           outer.height() - margins.top() - margins.bottom());
        fittingToFrame_ = client != size();
        resize(client);
        move(outer.topLeft());
    } else if (frameGeometry().size() != pendingFrame_->size()) {
        // Sized since by someone else, on a desktop that puts no frame
        // around windows: the request is stale.
        pendingFrame_.reset();
    }
}

void CFrameWnd::Window::BindCommandAction(QAction* action, unsigned id) {
    commandActions_.emplace_back(action, id);
    QObject::connect(action, &QAction::triggered, this, [this, id] {
        if (frame != nullptr) frame->RouteCommand(id);
    });
}

void CFrameWnd::Window::UpdateCommandActions() {
    if (frame == nullptr) return;
    for (auto& [action, id] : commandActions_)
        if (action != nullptr) action->setEnabled(frame->IsCommandHandled(id));
}

// Prompts of highlighted menu items and of buttons under the pointer go to
// the frame's message pane rather than the toolkit's own status message.
bool CFrameWnd::Window::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !activatedOnce_) {
        activatedOnce_ = true;
        // A tiling desktop sends the tile's size with the activation: it is
        // taken in before the program is next idle.
        QTimer::singleShot(0, this, [this] {
            settledByActivation_ = true;
            TraceEvent("window-settled");
        });
    }
    if (event->type() == QEvent::StatusTip) {
        if (frame != nullptr)
            frame->ShowPrompt(static_cast<QStatusTipEvent*>(event)->tip().toStdString());
        return true;
    }
    return QMainWindow::event(event);
}

void CFrameWnd::Window::closeEvent(QCloseEvent* event) {
    // The frame decides: its close handler destroys the window or keeps it.
    event->ignore();
    if (frame != nullptr) frame->OnClose();
}

void CFrameWnd::Window::dragEnterEvent(QDragEnterEvent* event) {
    if (frame != nullptr && frame->AcceptsDroppedFiles() && !LocalPaths(event->mimeData()).empty())
        event->acceptProposedAction();
}

void CFrameWnd::Window::dropEvent(QDropEvent* event) {
    if (frame == nullptr || !frame->AcceptsDroppedFiles()) return;
    std::vector<std::string> paths = LocalPaths(event->mimeData());
    if (paths.empty()) return;
    event->acceptProposedAction();
    frame->OnDropFiles(paths);
}
