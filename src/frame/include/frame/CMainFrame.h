#pragma once

#include "frame/MPCStatusBar.h"
#include "framework/CFrameWnd.h"
#include "framework/CMFCLinkCtrl.h"
#include "framework/CToolBar.h"
#include "graphics/Geometry.h"

class WorkFolders;

// The main window: the menu and the toolbar above the reader view, the status
// bar below it with the maker's web address as a link at its right end.
// It comes back where it was at the last close. Closing it asks the maker's
// close-time library first, then deletes every work folder of the run.
class CMainFrame : public CFrameWnd {
  public:
    explicit CMainFrame(WorkFolders& workFolders);

  protected:
    int OnCreate(CreateContext& context) override;
    void OnClose() override;

  public:
    // Keeps the window's placement for the next run, then destroys it.
    bool DestroyWindow() override;

    // The close the session forces (logout, shutdown, a termination signal):
    // nothing is asked and nothing can keep the window open. The placement is
    // kept as a normal close keeps it; the window is left to the program's
    // end, which follows at once.
    void CloseWithoutAsking();

    // Full screen: the window loses its caption, sizing border, menu and
    // bars and covers the primary screen; leaving gives them back and puts
    // the window where it was. Entering twice would overwrite what leaving
    // restores, so the caller enters only from the windowed state.
    void EnterFullScreen();
    void LeaveFullScreen();

  public:
    // The bars go in the reverse order they were made in: the link first,
    // then the status bar that hosts it, the toolbar last.
    CToolBar toolBar;
    MPCStatusBar statusBar;
    // Hosted in the status bar's pane of the same id.
    CMFCLinkCtrl linkCtrl;
    // The window's rectangle (screen coordinates) and its menu, kept while
    // full screen has taken them away.
    Rect savedRect;
    Menu* savedMenu = nullptr;

  private:
    // Gives the toolbar's buttons their seven pictures.
    void LoadToolBarImages();
    // Adds the link pane to the bar and hosts the link in it.
    void CreateLinkPane();
    void RestorePlacement();
    void SavePlacement();

    WorkFolders& workFolders_;
};
