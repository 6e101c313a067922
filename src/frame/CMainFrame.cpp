#include "frame/CMainFrame.h"

#include "CloseTimeLibrary.h"
#include "frame/MainPlacement.h"
#include "frame/ReachableRect.h"
#include "framework/ImageList.h"
#include "framework/Monitors.h"
#include "res/MainToolBar.h"
#include "strings/ResourceIds.h"
#include "strings/Strings.h"
#include "unpack/WorkFolders.h"

namespace {

// The link pane is a little wider than the link, so the link's text does not
// touch the pane's edges.
constexpr int kLinkPanePadding = 4;
// The link pane's width until the link has measured its text.
constexpr int kProvisionalLinkPaneWidth = 120;
// What the close-time library answers to keep the window open.
constexpr int kCloseCancelled = 2;
// Full screen takes the caption and the sizing border away and nothing else:
// every other style bit, the maximized state included, stays as it was.
constexpr uint32_t kWithoutDecorations = 0xFF3BFFFF;
constexpr uint32_t kDecorations = 0x00C40000;

}  // namespace

CMainFrame::CMainFrame(WorkFolders& workFolders) : workFolders_(workFolders) {}

int CMainFrame::OnCreate(CreateContext& context) {
    if (CFrameWnd::OnCreate(context) == -1) return -1;
    if (!toolBar.CreateEx(this, CToolBar::kToolBarId) || !toolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    LoadToolBarImages();
    // The message pane, stretching over the free width, then the link pane.
    if (!statusBar.Create(this, CStatusBar::kMessageBarId)) return -1;
    statusBar.SetIndicators({0});
    CreateLinkPane();
    SetAppTitle(strings::kAppName);
    RestorePlacement();
    return 0;
}

// The window comes back where it was at the last close, maximized if it was
// then; a minimized window comes back normal. Without a usable record it
// keeps the size and place it was made with.
void CMainFrame::RestorePlacement() {
    std::unique_ptr<RegistryKey> key =
        OpenOrCreateKey(RegistryRoot::CurrentUser, strings::kMakerSettingsPath);
    if (key == nullptr) return;
    PlacementRecord record{};
    if (ReadMainPlacement(key.get(), record) != kPlacementRecordSize) return;
    WindowPlacement placement = DecodePlacement(record);
    Rect rect = ReachableRect(placement.normalPosition, Monitors());
    SetWindowPos(rect.left, rect.top, rect.Width(), rect.Height());
    // Maximized once the window has been shown, so that it has its normal
    // rectangle to return to.
    if (placement.showCmd == WindowPlacement::kShowMaximized) PostSysCommand(SC_MAXIMIZE);
}

bool CMainFrame::DestroyWindow() {
    SavePlacement();
    return CFrameWnd::DestroyWindow();
}

void CMainFrame::CloseWithoutAsking() {
    // Ended while still starting (its comic still unpacking, say), the window
    // has never been on screen and has no place of its own: the place kept
    // from before stays for the next start.
    if (IsWindowVisible()) SavePlacement();
}

void CMainFrame::SavePlacement() {
    WindowPlacement placement;
    if (!GetWindowPlacement(placement)) return;
    placement.length = kPlacementRecordSize;
    std::unique_ptr<RegistryKey> key =
        OpenOrCreateKey(RegistryRoot::CurrentUser, strings::kMakerSettingsPath);
    if (key == nullptr) return;
    PlacementRecord record = EncodePlacement(placement);
    key->SetValue(strings::kPlacementValue, kRegBinary,
                  std::vector<uint8_t>(record.begin(), record.end()));
}

void CMainFrame::EnterFullScreen() {
    savedRect = GetWindowRect();
    savedMenu = GetMenu();
    SetMenu(nullptr);
    statusBar.ShowWindow(false);
    toolBar.ShowWindow(false);
    std::vector<MonitorInfo> monitors = Monitors();
    Rect screen = monitors.empty() ? Rect{} : monitors.front().bounds;
    SetStyle(GetStyle() & kWithoutDecorations);
    // The primary screen, wherever the window was.
    SetWindowPos(screen.left, screen.top, screen.Width(), screen.Height());
    RecalcLayout();
}

void CMainFrame::LeaveFullScreen() {
    SetStyle(GetStyle() | kDecorations);
    SetMenu(savedMenu);
    toolBar.ShowWindow(true);
    statusBar.ShowWindow(true);
    SetWindowPos(savedRect.left, savedRect.top, savedRect.Width(), savedRect.Height());
    RecalcLayout();
}

// The buttons' pictures are the program's own icons, one per button in the
// table's order, rather than pictures that came with the table.
void CMainFrame::LoadToolBarImages() {
    if (Resources() == nullptr) return;
    ImageList images;
    images.Create(kMainToolBarImageSize, kMainToolBarImageSize);
    for (const ToolBarButton& button : kMainToolBarButtons)
        if (!button.IsGap()) images.AddIcon(*Resources(), button.icon);
    toolBar.SetImageList(images);
}

// A link that cannot be made leaves the bar without it; the window still opens.
void CMainFrame::CreateLinkPane() {
    statusBar.InsertPane(1, ID_LINK_PANE);
    int index = statusBar.CommandToIndex(ID_LINK_PANE);
    statusBar.ChangePaneWidth(index, kProvisionalLinkPaneWidth);
    statusBar.SetPaneStyle(index, statusBar.GetPaneStyle(index) | SBPS_NOBORDERS);

    linkCtrl.Create(strings::kMakerWebAddress, &statusBar, ID_LINK_PANE);
    linkCtrl.SetURL(strings::kMakerWebAddress);
    linkCtrl.SizeToContent(false, false);
    statusBar.ChangePaneWidth(index, linkCtrl.GetWindowRect().Width() + kLinkPanePadding);
    statusBar.AttachControl(&linkCtrl, ID_LINK_PANE, false);
}

void CMainFrame::OnClose() {
    // The maker's page comes first and may keep the window open; the next
    // close asks again.
    if (CloseTimeLibrary::Show(GetSafeHwnd()) == kCloseCancelled) return;
    CFrameWnd::OnClose();
    // The pages unpacked during the run are not kept once the window is gone.
    workFolders_.DeleteWorkFolders();
}
