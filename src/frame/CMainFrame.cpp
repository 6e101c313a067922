#include "frame/CMainFrame.h"

#include "platform/ImageList.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "unpack/WorkFolders.h"

CMainFrame::CMainFrame(WorkFolders& workFolders) : workFolders_(workFolders) {}

int CMainFrame::OnCreate(CreateContext& context) {
    if (CFrameWnd::OnCreate(context) == -1) return -1;
    if (!toolBar.CreateEx(this, CToolBar::kToolBarId) || !toolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    // The buttons' pictures are the program's own icons, one per button in
    // the table's order, rather than pictures that came with the table.
    ImageList images;
    images.Create(32, 32);
    for (int icon : {IDI_OPEN, IDI_FIRST_PAGE, IDI_PREVIOUS_PAGE, IDI_NEXT_PAGE, IDI_LAST_PAGE,
                     IDI_ZOOM_IN, IDI_ZOOM_OUT})
        images.AddIcon(*Resources(), icon);
    toolBar.SetImageList(images);
    // One pane, the message pane, stretching over the whole bar.
    if (!statusBar.Create(this, CStatusBar::kMessageBarId)) return -1;
    statusBar.SetIndicators({0});
    SetAppTitle(strings::kAppName);
    return 0;
}

void CMainFrame::OnClose() {
    CFrameWnd::OnClose();
    // The pages unpacked during the run are not kept once the window is gone.
    workFolders_.DeleteWorkFolders();
}
