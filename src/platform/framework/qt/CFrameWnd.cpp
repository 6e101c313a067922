#include "framework/CFrameWnd.h"

#include <QApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "framework/CDocument.h"
#include "framework/CScrollView.h"
#include "framework/CStatusBar.h"
#include "framework/InvalidArgumentReport.h"
#include "framework/ResourceModule.h"
#include "framework/qt/Accelerators.h"
#include "framework/qt/FrameWindow.h"
#include "framework/qt/MenuBarBuilder.h"
#include "framework/qt/NativeWidgets.h"
#include "framework/qt/RectConversion.h"
#include "framework/qt/ResourceIcon.h"
#include "framework/qt/ViewWidget.h"
#include "system/Trace.h"

namespace {

// What the message pane shows when nothing else is to be said.
constexpr const char* kIdleMessage = "Ready";

}  // namespace

QWidget* NativeWidget(const CFrameWnd* frame) {
    return frame != nullptr ? frame->window() : nullptr;
}

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
    for (CStatusBar* bar : statusBars_) bar->ForgetFrame();
    view_.reset();
    if (window_ != nullptr) {
        window_->frame = nullptr;
        delete window_;
    }
}

bool CFrameWnd::LoadFrame(CreateContext& context) {
    TraceEvent("frame-loading");
    owner_ = context.owner;
    application_ = context.application;
    resources_ = context.resources;
    window_ = new Window(this);
    if (resources_ != nullptr) {
        auto menu = resources_->menus.find(context.resourceId);
        if (menu != resources_->menus.end()) BuildMenuBar(*window_, menu->second, *resources_);
        auto table = resources_->accelerators.find(context.resourceId);
        if (table != resources_->accelerators.end()) InstallAccelerators(*window_, table->second);
        // Drawn from SVG, so the title bar, the task switcher and the dock
        // each get it sharp at their own size.
        QIcon icon = ResourceIcon(*resources_, context.resourceId);
        if (!icon.isNull()) window_->setWindowIcon(icon);
    }
    // A new window takes three quarters of the screen, as a desktop reader
    // usually opens; a saved placement may replace this later.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect available = screen->availableGeometry();
        window_->resize(available.width() * 3 / 4, available.height() * 3 / 4);
    }
    if (OnCreate(context) == -1) {
        window_->frame = nullptr;
        delete window_;
        window_ = nullptr;
        view_.reset();
        return false;
    }
    LayOutNow();
    UpdateCommandUI();
    TraceEvent("frame-loaded");
    return true;
}

bool CFrameWnd::RouteCommand(unsigned id) {
    bool handled = false;
    // An invalid argument raised by a handler is reported, not let out into
    // the event loop.
    RunReportingInvalidArgument(this, [&] {
        if (view_ != nullptr && view_->OnCmdMsg(id))
            handled = true;
        else if (document_ != nullptr && document_->OnCmdMsg(id))
            handled = true;
        else if (OnCmdMsg(id))
            handled = true;
        else if (application_ != nullptr && application_->OnCmdMsg(id))
            handled = true;
    });
    // A command may change what is handled (a later mode may bind or drop
    // commands); the items catch up once the program is idle again.
    if (window_ != nullptr && !commandUpdatePending_) {
        commandUpdatePending_ = true;
        WhenIdle([](CFrameWnd& frame) {
            frame.commandUpdatePending_ = false;
            frame.UpdateCommandUI();
        });
    }
    return handled;
}

bool CFrameWnd::IsCommandHandled(unsigned id) const {
    return (view_ != nullptr && view_->HandlesCommand(id)) ||
           (document_ != nullptr && document_->HandlesCommand(id)) || HandlesCommand(id) ||
           (application_ != nullptr && application_->HandlesCommand(id));
}

void CFrameWnd::UpdateCommandUI() {
    if (window_ == nullptr) return;
    window_->UpdateCommandActions();
    for (CStatusBar* bar : statusBars_) bar->UpdateControls();
}

Menu* CFrameWnd::GetMenu() const {
    if (window_ == nullptr || window_->menu.bar == nullptr || window_->menu.bar->isHidden())
        return nullptr;
    return &window_->menu;
}

void CFrameWnd::SetMenu(Menu* menu) {
    if (window_ == nullptr || window_->menu.bar == nullptr) return;
    window_->menu.bar->setVisible(menu == &window_->menu);
    LayOutNow();
}

int CFrameWnd::OnCreate(CreateContext& context) {
    document_ = context.document;
    if (!context.makeView) return 0;
    view_ = context.makeView();
    if (view_ == nullptr) return -1;
    view_->Attach(this, document_);
    window_->setCentralWidget(view_->widget());
    // Keys go to the view from the start.
    view_->widget()->setFocus();
    return 0;
}

void CFrameWnd::SetWindowPos(int x, int y, int width, int height) {
    if (window_ == nullptr) return;
    window_->SetFrameRect(QRect(x, y, width, height));
    LayOutNow();
}

Rect CFrameWnd::GetWindowRect() const {
    if (window_ == nullptr) return Rect{};
    return ToRect(window_->frameGeometry());
}

void CFrameWnd::SetStyle(uint32_t style) {
    style_ = style;
    if (window_ != nullptr) window_->SetDecorated((style & (WS_CAPTION | WS_THICKFRAME)) != 0);
}

void CFrameWnd::RecalcLayout() {
    if (window_ != nullptr) LayOutNow();
}

bool CFrameWnd::GetWindowPlacement(WindowPlacement& placement) const {
    if (window_ == nullptr) return false;
    Qt::WindowStates state = window_->windowState();
    if (state & Qt::WindowMinimized)
        placement.showCmd = WindowPlacement::kShowMinimized;
    else if (state & Qt::WindowMaximized)
        placement.showCmd = WindowPlacement::kShowMaximized;
    else
        placement.showCmd = WindowPlacement::kShowNormal;
    QRect normal = window_->NormalFrameRect();
    placement.normalPosition = ToRect(normal);
    return true;
}

bool CFrameWnd::IsSettlingFirstSize() const {
    return window_ != nullptr && window_->IsSettlingFirstSize();
}

void CFrameWnd::PostSysCommand(unsigned command) {
    if (window_ == nullptr || command != SC_MAXIMIZE) return;
    Window* window = window_;
    QTimer::singleShot(0, window, [window] {
        if (window->frame != nullptr) window->Maximize();
    });
}

uintptr_t CFrameWnd::GetSafeHwnd() const {
    return window_ != nullptr ? static_cast<uintptr_t>(window_->winId()) : 0;
}

// A hidden window gets its resize events only when it is shown; lay it out at
// once, so that a document opened before the window is first shown is fitted
// to the view's real size.
void CFrameWnd::LayOutNow() {
    // Activating the layout places the menu bar too (setting the layout's
    // geometry alone would give the view the menu bar's strip as well).
    window_->ensurePolished();
    window_->layout()->invalidate();
    window_->layout()->activate();
    if (view_ != nullptr && view_->widget() != nullptr) view_->widget()->Relayout();
    for (CStatusBar* bar : statusBars_) bar->ReportSizeNow();
}

void CFrameWnd::ShowWindow() {
    if (window_ != nullptr) window_->show();
}

bool CFrameWnd::IsWindowVisible() const {
    return window_ != nullptr && window_->isVisible();
}

void CFrameWnd::UpdateWindow() {
    if (view_ != nullptr) view_->UpdateWindow();
}

void CFrameWnd::ActivateFrame() {
    if (window_ == nullptr) return;
    if (window_->isMinimized()) window_->showNormal();
    window_->raise();
    window_->activateWindow();
}

void CFrameWnd::Close() {
    if (window_ != nullptr) window_->close();
}

bool CFrameWnd::IsWindowAlive() const {
    return window_ != nullptr;
}

void CFrameWnd::SetWindowText(const std::string& text) {
    title_ = text;
    if (window_ == nullptr) return;
    // The toolkit takes "[*]" in a title as a placeholder and drops it; a
    // comic's name may hold it, and "[*][*]" shows it as it is.
    QString shown = QString::fromStdString(text);
    shown.replace("[*]", "[*][*]");
    window_->setWindowTitle(shown);
}

std::string CFrameWnd::GetWindowText() const {
    return title_;
}

void CFrameWnd::OnUpdateFrameTitle() {
    titleUpdatePending_ = false;
    if (document_ == nullptr || document_->GetTitle().empty())
        SetWindowText(appTitle_);
    else
        SetWindowText(document_->GetTitle() + " - " + appTitle_);
}

void CFrameWnd::DelayUpdateFrameTitle() {
    if (window_ == nullptr || titleUpdatePending_) return;
    titleUpdatePending_ = true;
    WhenIdle([](CFrameWnd& frame) {
        if (frame.titleUpdatePending_) frame.OnUpdateFrameTitle();
    });
}

// The work is reached through the window, not through `this`: once the
// frame has let go of its window (destroyed it, or been deleted itself) the
// window's frame is null and the work is dropped, even while the window
// waits for its own deferred deletion.
void CFrameWnd::WhenIdle(void (*work)(CFrameWnd&)) {
    Window* window = window_;
    QTimer::singleShot(0, window, [window, work] {
        if (window->frame != nullptr) work(*window->frame);
    });
}

void CFrameWnd::AddStatusBar(CStatusBar* bar, bool messageBar) {
    statusBars_.push_back(bar);
    if (!messageBar) return;
    messageBar_ = bar;
    ShowIdleMessage();
}

void CFrameWnd::ShowIdleMessage() {
    SetMessageText(kIdleMessage);
}

void CFrameWnd::ShowPrompt(const std::string& prompt) {
    if (prompt.empty())
        ShowIdleMessage();
    else
        SetMessageText(prompt);
}

void CFrameWnd::ForgetStatusBar(CStatusBar* bar) {
    std::erase(statusBars_, bar);
    if (messageBar_ == bar) messageBar_ = nullptr;
}

void CFrameWnd::SetMessageText(const std::string& text) {
    if (messageBar_ != nullptr) messageBar_->SetPaneText(0, text, true);
}

void CFrameWnd::DragAcceptFiles(bool accept) {
    acceptsDrops_ = accept;
    if (window_ != nullptr) window_->setAcceptDrops(accept);
}

void CFrameWnd::OnDropFiles(const std::vector<std::string>& paths) {
    ActivateFrame();
    if (!owner_.openDroppedFile) return;
    for (const std::string& path : paths) {
        if (!IsWindowAlive()) return;
        owner_.openDroppedFile(path);
    }
}

void CFrameWnd::OnClose() {
    DestroyWindow();
}

bool CFrameWnd::DestroyWindow() {
    if (window_ == nullptr) return false;
    Window* window = window_;
    window_ = nullptr;
    window->frame = nullptr;
    window->hide();
    // Deleted once control is back in the event loop: this may run inside
    // one of the window's own event handlers.
    window->deleteLater();
    if (owner_.windowDestroyed) owner_.windowDestroyed(this);
    return true;
}
