/*
 * Drives the reader application in-process. Starting passes arguments to InitInstance and drains
 * the event queue, and OpenComic writes an archive and starts the reader on it. The accessors walk
 * from the app's main window to its active view and that view's engine. Frame, View and Title
 * tolerate a missing window, but Engine and Pixel dereference View.
 */
#include "app/ReaderSession.h"

#include <QCoreApplication>
#include <QEvent>
#include <optional>

#include "framework/CFrameWnd.h"
#include "graphics/RetainedSurface.h"
#include "view/CPanelvueView.h"

ReaderSession::ReaderSession() {
    // Every message box is recorded and answered with IDOK, so a code path waiting on a choice
    // continues as if it were accepted.
    SetMessageBoxSink([this](const MessageBoxRequest& request) {
        messages.push_back(request);
        return IDOK;
    });
}

ReaderSession::~ReaderSession() {
    // Windows are closed and their events drained while the sink is still set, so boxes raised
    // during shutdown are still captured.
    app.CloseAllWindows();
    ProcessEvents();
    SetMessageBoxSink(nullptr);
}

bool ReaderSession::Start(std::vector<std::string> arguments) {
    app.SetArguments(std::move(arguments));
    bool started = app.InitInstance();
    ProcessEvents();
    return started;
}

bool ReaderSession::OpenComic(const std::string& archive, const std::vector<SolidPage>& pages,
                              const std::optional<Rect>& window) {
    if (!Start({WriteComic(archive, pages)})) return false;
    if (window) Frame()->SetWindowPos(window->left, window->top, window->Width(), window->Height());
    ProcessEvents();
    return View() != nullptr && View()->EngineReady();
}

void ReaderSession::BeforeToolkit(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv = {"panelvue"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    if (std::optional<std::string> document =
            CWinApp::DocumentNamedBeforeToolkit(static_cast<int>(argv.size()), argv.data()))
        app.BeforeToolkitStarts(*document);
}

void ReaderSession::ProcessEvents() {
    QCoreApplication::processEvents();
    // processEvents leaves deleteLater deletions queued; sending the DeferredDelete events runs
    // them now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CFrameWnd* ReaderSession::Frame() const {
    return app.GetMainWnd();
}

CPanelvueView* ReaderSession::View() const {
    CFrameWnd* frame = Frame();
    // The cast assumes the active view is always a CPanelvueView.
    return frame != nullptr ? static_cast<CPanelvueView*>(frame->GetActiveView()) : nullptr;
}

mvImage& ReaderSession::Engine() const {
    return *View()->Engine();
}

std::string ReaderSession::Title() const {
    return Frame() != nullptr ? Frame()->GetWindowText() : std::string();
}

uint32_t ReaderSession::Pixel(int x, int y) const {
    return View()->Surface().PixelAt(x, y);
}
