#include "app/CPanelvueApp.h"

#include <memory>

#include "app/CPanelvueDoc.h"
#include "frame/CMainFrame.h"
#include "framework/CCommandLineInfo.h"
#include "framework/CSingleDocTemplate.h"
#include "framework/FileDialogs.h"
#include "graphics/Image.h"
#include "res/ProgramResources.h"
#include "shell/ComicAssociation.h"
#include "strings/ResourceIds.h"
#include "strings/Strings.h"
#include "system/FileAccess.h"
#include "system/HiddenProcess.h"
#include "system/TerminationSignals.h"
#include "unpack/ComicFileName.h"
#include "unpack/ExtractorRun.h"
#include "unpack/PageCollection.h"
#include "view/CAboutDlg.h"
#include "view/CPanelvueView.h"

CPanelvueApp::CPanelvueApp() : CWinApp(strings::kAppName) {
    SetResourceModule(&ProgramResources());
    BindCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    BindCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
}

CPanelvueApp::~CPanelvueApp() {
    // The close reaches into this object; a signal after it has gone has
    // nothing left to close.
    OnTerminationSignal(nullptr);
}

void CPanelvueApp::BeforeToolkitStarts(const std::string& documentPath) {
    if (!CanOpenForReading(documentPath) || !HasComicExtension(documentPath)) return;
    // A signal from here on closes as it would once the window is up: the
    // extractor ended and its folder deleted.
    OnTerminationSignal([this](int) { CloseForTermination(); });
    // Page 1 is decoded as soon as it is unpacked, on a thread of its own,
    // while the window is still being built; the open takes that picture.
    UnpackArchiveAhead(documentPath, workFolders, [](const std::string& workFolder) {
        PageList pages;
        CollectPages(pages, workFolder);
        if (!pages.empty()) Image::DecodeAhead(pages.front());
    });
}

bool CPanelvueApp::InitInstance() {
    if (!CWinApp::InitInstance()) return false;
    // The desktop matches the window to the program's desktop entry by this name.
    SetAppID(strings::kDesktopFileName);

    AddDocTemplate(std::make_unique<CSingleDocTemplate>(
        IDR_MAINFRAME, [] { return std::make_unique<CPanelvueDoc>(); },
        [this] { return std::make_unique<CMainFrame>(workFolders); },
        [this] { return std::make_unique<CPanelvueView>(workFolders, infoText); }));

    // Logout, shutdown, an interrupt at the terminal: a close that nothing can
    // refuse. In place before the first open, which may already be unpacking.
    OnTerminationSignal([this](int) { CloseForTermination(); });

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    RegisterComicAssociation();
    if (!ProcessShellCommand(commandLine)) return false;

    CFrameWnd* frame = GetMainWnd();
    if (frame == nullptr) return false;
    frame->ShowWindow();
    frame->UpdateWindow();
    frame->SetWindowText(strings::kAppName);
    frame->DragAcceptFiles(true);
    return true;
}

void CPanelvueApp::CloseForTermination() {
    // The extractor first: it must have stopped writing before its work
    // folder is deleted.
    HiddenProcess::EndAllRunning();
    if (auto* frame = dynamic_cast<CMainFrame*>(GetMainWnd())) frame->CloseWithoutAsking();
    workFolders.DeleteWorkFolders();
}

void CPanelvueApp::CloseWithoutDisplay() {
    HiddenProcess::EndAllRunning();
    workFolders.DeleteWorkFolders();
}

void CPanelvueApp::OnFileOpen() {
    std::optional<std::string> path = RunOpenFileDialog(
        GetMainWnd(), FileDialogRequest{FileDialogRequest::Open, strings::kOpenTitle,
                                        strings::kComicFilter, strings::kComicPattern});
    if (path.has_value()) OpenDocumentFile(*path);
}

void CPanelvueApp::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}
