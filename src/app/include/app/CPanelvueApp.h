#pragma once

#include <string>

#include "framework/CWinApp.h"
#include "unpack/WorkFolders.h"

// The application: start-up, the Open and About commands, and the list of
// every work folder made during the run.
class CPanelvueApp : public CWinApp {
  public:
    CPanelvueApp();
    ~CPanelvueApp() override;

    bool InitInstance() override;
    // A comic named on the command line starts unpacking here, while the
    // toolkit starts and the window is built, when it passes the open's own
    // checks: a readable file with a comic's name. Its open then waits for
    // this run instead of starting another.
    void BeforeToolkitStarts(const std::string& documentPath) override;

    // The Open command: the Open dialog for one existing .cbz file.
    void OnFileOpen();
    // The About box over the main window.
    void OnAppAbout();

    // The close a termination signal asks for: the running extractors are
    // ended, the window's placement kept and the run's work folders deleted;
    // no close-time library is asked. The program ends right after.
    void CloseForTermination();
    // The display gone under the program: the running extractors are ended
    // and the run's work folders deleted.
    void CloseWithoutDisplay() override;

    WorkFolders workFolders;
    // The book's title for the information dialog. The reader reads no
    // details from a comic, so it stays empty.
    std::string infoText;
};
