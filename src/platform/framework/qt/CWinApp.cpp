#include "framework/CWinApp.h"

#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QMetaObject>
#include <QScreen>
#include <algorithm>
#include <cstdio>

#include "framework/CCommandLineInfo.h"
#include "framework/CFrameWnd.h"
#include "framework/CSingleDocTemplate.h"
#include "framework/qt/DesktopSession.h"
#include "framework/qt/ResourceIcon.h"
#include "framework/qt/ToolkitApplication.h"
#include "graphics/Image.h"
#include "system/Trace.h"

namespace {

constexpr unsigned kFileNewCommand = 57600;
constexpr unsigned kAppExitCommand = 57665;

CWinApp* currentApp = nullptr;
// Set once Run is over: an exit after it is the program's own.
bool runOver = false;

// Runs as the process exits. The toolkit ends the process with exit() when
// its display goes (it cannot go on without one); the program's objects
// would then be destroyed after the toolkit's own, from under the widgets.
// Instead the application lets go of what would outlive it and the process
// ends here, with the status it was given.
void EndWithoutDisplay(int status, void*) {
    if (runOver || currentApp == nullptr) return;
    runOver = true;
    currentApp->CloseWithoutDisplay();
    std::fflush(nullptr);
    _exit(status);
}

// The largest width and height of the screens, in device pixels: a page
// that fits a window is shown no larger.
PictureSize LargestScreen() {
    PictureSize largest;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSizeF size = QSizeF(screen->geometry().size()) * screen->devicePixelRatio();
        largest.width = std::max(largest.width, static_cast<int>(size.width()));
        largest.height = std::max(largest.height, static_cast<int>(size.height()));
    }
    return largest;
}

}  // namespace

CWinApp::CWinApp(std::string appName) : appName_(std::move(appName)) {
    // Known to the toolkit before it starts, and so to every message box.
    QCoreApplication::setApplicationName(QString::fromStdString(appName_));
    BindCommand(kFileNewCommand, [this] { OnFileNew(); });
    BindCommand(kAppExitCommand, [this] { OnAppExit(); });
    currentApp = this;
}

CWinApp::~CWinApp() {
    if (currentApp == this) currentApp = nullptr;
}

CWinApp* CWinApp::Current() {
    return currentApp;
}

int CWinApp::Run(int argc, char** argv) {
    // One heap for every thread. The program's own work is done on the
    // interface thread but for helpers that decode pages (page 1 while the
    // window is built, the neighbours of the page shown); a heap of their own
    // would only hold memory that the next page, decoded on the interface
    // thread, cannot reuse.
    mallopt(M_ARENA_MAX, 1);
    if (std::optional<std::string> document = DocumentNamedBeforeToolkit(argc, argv))
        BeforeToolkitStarts(*document);
    // The toolkit's options for the desktop session go after the program's
    // name, so that the user's own options, later on the line, win.
    std::vector<std::string> toolkitWords;
    std::vector<char*> toolkitArgv;
    std::unique_ptr<QApplication> toolkit;
    if (QApplication::instance() == nullptr) {
        const DesktopChoice choice = DesktopChoice::For(DesktopEnvironment::OfThisProcess());
        toolkitWords.assign(argv, argv + argc);
        const std::vector<std::string> options = choice.ToolkitArguments();
        toolkitWords.insert(toolkitWords.begin() + (argc > 0 ? 1 : 0), options.begin(),
                            options.end());
        for (std::string& word : toolkitWords) toolkitArgv.push_back(word.data());
        toolkitArgv.push_back(nullptr);
        argc = static_cast<int>(toolkitWords.size());
        argv = toolkitArgv.data();
        toolkit = std::make_unique<ToolkitApplication>(argc, argv);
    }
    TraceEvent("application-made");
    // After the toolkit's start, so that it runs before the toolkit's own
    // exit handlers and destructors.
    static const bool endHookSet = on_exit(EndWithoutDisplay, nullptr) == 0;
    (void)endHookSet;
    // Page 1, decoded ahead while the window is built, is then decoded no
    // larger than a screen shows it.
    Image::ExpectPagesShownWithin(LargestScreen());
    QApplication::setQuitOnLastWindowClosed(false);
    // The toolkit has taken its own options out of argv by now.
    arguments_.assign(argv + (argc > 0 ? 1 : 0), argv + argc);

    int exitCode = 0;
    if (InitInstance()) {
        exitCode = QApplication::exec();
        CloseAllWindows();
        int exitResult = ExitInstance();
        if (exitCode == 0) exitCode = exitResult;
    } else {
        CloseAllWindows();
        ExitInstance();
        exitCode = 1;
    }
    runOver = true;
    return exitCode;
}

std::optional<std::string> CWinApp::DocumentNamedBeforeToolkit(int argc, const char* const* argv) {
    // Only a name first on the command line is surely the document: no
    // option of the toolkit's can come before it, while one further on may
    // be an option's value, which the toolkit takes out of argv as it starts.
    if (argc < 2 || argv[1][0] == '\0' || argv[1][0] == '-') return std::nullopt;
    return CSingleDocTemplate::DocumentPathFor(argv[1]);
}

void CWinApp::BeforeToolkitStarts(const std::string&) {}

void CWinApp::CloseWithoutDisplay() {}

bool CWinApp::InitInstance() {
    return true;
}

int CWinApp::ExitInstance() {
    return 0;
}

void CWinApp::SetAppID(const std::string& id) {
    QGuiApplication::setDesktopFileName(QString::fromStdString(id));
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> documentTemplate) {
    template_ = std::move(documentTemplate);
    template_->SetApplication(this, resources_);
    // The main frame's icon is the program's: a dialog or message box with
    // no parent window to take an icon from shows it too.
    QApplication::setWindowIcon(
        resources_ != nullptr ? ResourceIcon(*resources_, template_->ResourceId()) : QIcon());
    // Queued, so that a close before the loop has started still ends it.
    template_->SetFrameGoneHandler([] {
        if (QCoreApplication::instance() != nullptr)
            QMetaObject::invokeMethod(QCoreApplication::instance(), "quit", Qt::QueuedConnection);
    });
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const {
    std::vector<const char*> argv;
    for (const std::string& argument : arguments_) argv.push_back(argument.c_str());
    info.Parse(static_cast<int>(argv.size()), argv.data());
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo& info) {
    if (info.shellCommand == CCommandLineInfo::FileOpen)
        return OpenDocumentFile(info.fileName) != nullptr;
    OnFileNew();
    return GetMainWnd() != nullptr;
}

CDocument* CWinApp::OpenDocumentFile(const std::string& path) {
    return template_ != nullptr ? template_->OpenDocumentFile(path) : nullptr;
}

void CWinApp::OnFileNew() {
    if (template_ != nullptr) template_->OpenNewDocument();
}

void CWinApp::OnAppExit() {
    if (CFrameWnd* frame = GetMainWnd()) frame->Close();
}

CFrameWnd* CWinApp::GetMainWnd() const {
    return template_ != nullptr ? template_->LiveFrame() : nullptr;
}

void CWinApp::CloseAllWindows() {
    template_.reset();
}
