#pragma once

#include "frame/MPCStatusBar.h"
#include "platform/CFrameWnd.h"
#include "platform/CMFCLinkCtrl.h"

class WorkFolders;

// The main window: the reader view in the middle, the status bar below with
// the maker's web address as a link at its right end. Closing it deletes
// every work folder of the run.
class CMainFrame : public CFrameWnd {
  public:
    explicit CMainFrame(WorkFolders& workFolders);

  protected:
    int OnCreate(CreateContext& context) override;
    void OnClose() override;

  public:
    MPCStatusBar statusBar;
    // Hosted in the bar's pane of the same id; declared after the bar, so
    // that it goes first.
    CMFCLinkCtrl linkCtrl;

  private:
    // Adds the link pane to the bar and hosts the link in it.
    void CreateLinkPane();

    WorkFolders& workFolders_;
};
