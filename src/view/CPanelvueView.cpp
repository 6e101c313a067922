#include "view/CPanelvueView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frame/CMainFrame.h"
#include "framework/CDocument.h"
#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/FileProperties.h"
#include "framework/MessageBox.h"
#include "framework/VirtualKeys.h"
#include "framework/WaitCursor.h"
#include "graphics/Image.h"
#include "strings/ResourceIds.h"
#include "strings/Strings.h"
#include "system/FileAccess.h"
#include "system/Trace.h"
#include "unpack/ComicFileName.h"
#include "unpack/ExtractorRun.h"
#include "unpack/PageCollection.h"
#include "unpack/WorkFolders.h"
#include "view/CInfoDlg.h"
#include "view/DiskRoomText.h"

namespace {

// The largest rectangle of the page's proportions that fits the printable
// area, centred in it. The proportions are those of the page's size in inches
// at its own resolution, as the window lays it out; a page without a usable
// resolution is taken as square pixels. The sheet's pixels need not be square.
Rect FitCentred(const Image& page, const PrintDevice& dc) {
    const Rect area = dc.GetPrintableArea();
    double pageDpiX = page.HorizontalResolution();
    double pageDpiY = page.VerticalResolution();
    if (pageDpiX < 1 || pageDpiY < 1) pageDpiX = pageDpiY = 1;
    const double deviceDpiX = std::max(dc.HorizontalResolution(), 1);
    const double deviceDpiY = std::max(dc.VerticalResolution(), 1);
    // The page at its own size, in device pixels, then scaled to fit.
    const double naturalWidth = page.Width() * deviceDpiX / pageDpiX;
    const double naturalHeight = page.Height() * deviceDpiY / pageDpiY;
    const double scale = std::min(area.Width() / naturalWidth, area.Height() / naturalHeight);
    const int width = std::clamp(static_cast<int>(std::lround(naturalWidth * scale)), 1,
                                 std::max(area.Width(), 1));
    const int height = std::clamp(static_cast<int>(std::lround(naturalHeight * scale)), 1,
                                  std::max(area.Height(), 1));
    const int left = area.left + (area.Width() - width) / 2;
    const int top = area.top + (area.Height() - height) / 2;
    return Rect{left, top, left + width, top + height};
}

}  // namespace

CPanelvueView::CPanelvueView(WorkFolders& workFolders, const std::string& infoText)
    : workFolders_(workFolders), infoText_(infoText) {
    BindCommand(ID_FILE_PROPERTIES, [this] { OnFileProperties(); });
    BindCommand(ID_NEXT_IMAGE, [this] { OnNextImage(); });
    BindCommand(ID_SHOW_FIRST_PAGE, [this] { OnShowFirstPage(); });
    BindCommand(ID_SHOW_LAST_PAGE, [this] { OnShowLastPage(); });
    BindCommand(ID_FIT_TO_WINDOW, [this] { OnFitToWindow(); });
    BindCommand(ID_ZOOM_IN, [this] { OnZoomIn(); });
    BindCommand(ID_ZOOM_OUT, [this] { OnZoomOut(); });
    BindCommand(ID_PREVIOUS_IMAGE, [this] { OnPreviousImage(); });
    BindCommand(ID_FIRST_PAGE, [this] { OnFirstPage(); });
    BindCommand(ID_PREVIOUS_PAGE, [this] { OnPreviousPage(); });
    BindCommand(ID_NEXT_PAGE, [this] { OnNextPage(); });
    BindCommand(ID_LAST_PAGE, [this] { OnLastPage(); });
    BindCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    BindCommand(ID_SLIDE_SHOW, [this] { OnSlideShow(); });
    BindCommand(ID_FULL_SCREEN, [this] { OnFullScreen(); });
    BindCommand(ID_BOOK_INFORMATION, [this] { OnBookInformation(); });
    // The status bar's link sends its id when clicked; having a handler is
    // what keeps the link enabled.
    BindCommand(ID_LINK_PANE, [] {});
}

CPanelvueView::~CPanelvueView() = default;

bool CPanelvueView::EngineReady() const {
    return engine != nullptr && engine->IsReady();
}

void CPanelvueView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    engine.reset();
    pagesAhead_.Forget();
    engine = std::make_unique<mvImage>(this);
    engine->WorkAheadWith(&pagesAhead_);
    std::string path = GetDocument() != nullptr ? GetDocument()->GetPathName() : std::string();
    if (!path.empty() && CanOpenForReading(path)) OpenComic(path, true);
}

bool CPanelvueView::OpenComic(const std::string& path, bool unpack) {
    if (!HasComicExtension(path)) {
        ShowMessageBox(GetParentFrame(), strings::kInvalidFile, MB_OK);
        return false;
    }
    archivePath = path;
    WaitCursor waitCursor;
    ExtractionReport report{ExtractionOutcome::Complete, {}};
    if (unpack) {
        pages.clear();
        std::string work = UnpackArchive(path, workFolders_, &report);
        CollectPages(pages, work);
        TraceEvent("pages-collected");
        if (report.outcome == ExtractionOutcome::Failed) DropEmptyPages(pages);
    }
    engine->LoadImageFile(path);
    if (report.outcome == ExtractionOutcome::NoRoom) {
        // Said in words of its own rather than as an archive without pages:
        // freeing some disk space lets the comic open. Like the message for a
        // damaged comic, it waits for the window: at start-up it would come
        // over an empty screen.
        PostToEventLoop([this, text = NotEnoughDiskSpaceText(report.room)] {
            ShowMessageBox(GetParentFrame(), text, MB_ICONEXCLAMATION);
        });
        return true;
    }
    engine->SetPageList(&pages);
    if (engine->IsReady()) {
        engine->FitToWindow();
        UpdateStatusText();
        // The pages that did come out are shown, but the book must not look
        // as if it simply ended there. The user is told once the window
        // shows them: at start-up it is not on screen yet.
        if (report.outcome == ExtractionOutcome::Failed)
            PostToEventLoop([this] {
                ShowMessageBox(GetParentFrame(), strings::kSomePagesNotUnpacked,
                               MB_ICONEXCLAMATION);
            });
    } else {
        ShowMessageBox(GetParentFrame(), strings::kCouldNotLoad, MB_ICONEXCLAMATION);
    }
    return true;
}

void CPanelvueView::OnDraw() {
    if (!EngineReady() || engine->inLayout) return;
    engine->inLayout = true;
    engine->Draw(true);
    engine->inLayout = false;
}

// While a comic is shown the engine paints every pixel, so erasing first
// would only make the window flicker.
bool CPanelvueView::OnEraseBkgnd() {
    return EngineReady();
}

int CPanelvueView::UpdateStatusText() {
    if (currentPage < 0 || currentPage >= static_cast<int>(pages.size()) || engine == nullptr)
        return 0;
    // A single-document program: the view's frame is the main window.
    CFrameWnd* mainWindow = GetParentFrame();
    if (mainWindow == nullptr) return 0;

    mainWindow->SetWindowText(FileNamePart(archivePath) + " - " + strings::kAppName);
    char status[128];
    std::snprintf(status, sizeof status, strings::kStatusFormat, engine->firstPageWidth,
                  engine->firstPageHeight, engine->currentIndex + 1, engine->pageCount);
    if (CStatusBar* bar = mainWindow->GetMessageBar()) bar->SetPaneText(0, status, true);
    return 1;
}

std::string CPanelvueView::AccessibleName() const {
    if (!EngineReady()) return strings::kViewWithoutComic;
    const std::string file = FileNamePart(archivePath);
    const int page = engine->currentIndex + 1;
    const int length =
        std::snprintf(nullptr, 0, strings::kViewPageFormat, file.c_str(), page, engine->pageCount);
    std::string name(static_cast<size_t>(std::max(length, 0)), '\0');
    std::snprintf(name.data(), name.size() + 1, strings::kViewPageFormat, file.c_str(), page,
                  engine->pageCount);
    return name;
}

void CPanelvueView::OnFirstPage() {
    if (!EngineReady()) return;
    engine->FirstPage();
    UpdateStatusText();
}

void CPanelvueView::OnPreviousPage() {
    if (!EngineReady()) return;
    engine->PreviousPage();
    UpdateStatusText();
}

void CPanelvueView::OnNextPage() {
    if (!EngineReady()) return;
    engine->NextPage();
    UpdateStatusText();
}

void CPanelvueView::OnLastPage() {
    if (!EngineReady()) return;
    engine->LastPage();
    UpdateStatusText();
}

void CPanelvueView::OnNextImage() {
    if (EngineReady()) engine->NextPage();
}

void CPanelvueView::OnPreviousImage() {
    if (EngineReady()) engine->PreviousPage();
}

void CPanelvueView::OnFitToWindow() {
    if (EngineReady()) engine->FitToWindow();
}

void CPanelvueView::OnShowFirstPage() {
    ShowPage(0);
}

void CPanelvueView::OnShowLastPage() {
    ShowPage(static_cast<int>(pages.size()) - 1);
}

void CPanelvueView::ShowPage(int index) {
    if (engine == nullptr || pages.empty()) return;
    if (index < 0 || index >= static_cast<int>(pages.size())) return;
    currentPage = index;
    // An open that was refused after the last comic leaves a fresh engine
    // that knows no pages; it takes the comic's pages again first.
    if (!engine->documentOpen || engine->pageList != &pages) {
        engine->LoadImageFile(archivePath);
        engine->SetPageList(&pages);
    }
    engine->FitPage(index);
    UpdateStatusText();
}

void CPanelvueView::ShowPageAt(int index) {
    if (engine == nullptr || pages.empty()) return;
    const int count = static_cast<int>(pages.size());
    if (index >= count)
        index = 0;
    else if (index < 0)
        index = count - 1;
    ShowPage(index);
}

void CPanelvueView::OnFullScreen() {
    if (EngineReady()) EnterFullScreenMode();
}

// Started again while it runs, the timer counts its five seconds anew; in
// full screen it only does that.
void CPanelvueView::OnSlideShow() {
    if (EngineReady()) EnterFullScreenMode();
    slideTimer = SetTimer(kSlideTimerId, kSlidePeriodMs);
}

void CPanelvueView::EnterFullScreenMode() {
    auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame());
    if (frame == nullptr || fullScreen) return;
    ShowWindow(false);
    frame->EnterFullScreen();
    ShowWindow(true);
    fullScreen = true;
}

void CPanelvueView::LeaveFullScreenMode() {
    auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame());
    if (frame == nullptr || !fullScreen) return;
    fullScreen = false;
    ShowWindow(false);
    frame->LeaveFullScreen();
    ShowWindow(true);
    if (slideTimer != 0) {
        KillTimer(slideTimer);
        slideTimer = 0;
    }
}

void CPanelvueView::OnTimer(uintptr_t) {
    if (EngineReady() && currentPage >= 0 && currentPage < static_cast<int>(pages.size()))
        ShowPageAt(currentPage + 1);
}

void CPanelvueView::OnFileProperties() {
    if (!EngineReady()) return;
    if (currentPage < 0 || currentPage >= static_cast<int>(pages.size())) return;
    ShowFileProperties(this, pages[currentPage]);
}

// The dialog only shows: what it ends with and its fields afterwards are of
// no use to the reader.
void CPanelvueView::OnBookInformation() {
    if (!EngineReady()) return;
    CInfoDlg dialog(this);
    dialog.title = infoText_;
    dialog.DoModal();
}

// Printing goes on only for an open comic; the print dialog offers as many
// pages as the comic file has frames.
bool CPanelvueView::OnPreparePrinting(PrintInfo& info) {
    if (!EngineReady()) return false;
    info.maxPage = engine->frameCount & 0xFFFF;
    return DoPreparePrinting(info);
}

// A job is the page on screen, which fills one sheet: whatever range the
// comic's file gave, the job ends after its first page.
void CPanelvueView::OnPrepareDC(PrintDevice&, PrintInfo& info) {
    info.continuePrinting = info.currentPage == info.minPage;
}

// The page on screen goes to the printer. The window's drawing cannot serve:
// it paints the screen's surface from a copy scaled to the window, so the
// page is decoded again from its file and its own pixels are drawn at the
// printer's resolution. A file that no longer decodes leaves the sheet empty.
void CPanelvueView::OnPrint(PrintDevice& dc, PrintInfo&) {
    if (!EngineReady()) return;
    const int index = engine->currentIndex;
    if (index < 0 || index >= static_cast<int>(pages.size())) return;
    Image page(pages[index]);
    if (!page.HasPicture()) return;
    dc.DrawImage(page, FitCentred(page, dc));
}

void CPanelvueView::OnZoomIn() {
    UpdateStatusText();
    if (EngineReady()) engine->ZoomIn();
}

void CPanelvueView::OnZoomOut() {
    UpdateStatusText();
    if (EngineReady()) engine->ZoomOut();
}

// Page Up turns forward and Page Down back: the keys follow the direction of
// reading, not the labels of the menu.
void CPanelvueView::OnKeyDown(int virtualKey) {
    if (!EngineReady()) return;
    switch (virtualKey) {
        case VK_PRIOR:
        case VK_RIGHT:
            OnNextPage();
            break;
        case VK_NEXT:
        case VK_LEFT:
            OnPreviousPage();
            break;
        case VK_ADD:
            engine->ZoomIn();
            break;
        case VK_SUBTRACT:
            engine->ZoomOut();
            break;
        case VK_ESCAPE:
            LeaveFullScreenMode();
            break;
        default:
            break;
    }
}

// One line per wheel message, whatever its size: away from the user scrolls up.
void CPanelvueView::OnMouseWheel(int delta) {
    UpdateStatusText();
    if (!EngineReady()) return;
    engine->ScrollVertical(0, delta > 0 ? SB_LINEUP : SB_LINEDOWN);
    UpdateStatusText();
}

void CPanelvueView::OnVScroll(int code, int position) {
    if (EngineReady()) engine->ScrollVertical(position, code);
    // The page number follows a drag of the thumb while it happens.
    UpdateStatusText();
}

void CPanelvueView::OnHScroll(int code, int position) {
    if (EngineReady()) engine->ScrollHorizontal(code, position);
}

void CPanelvueView::OnDestroy() {
    // The window is off the screen by now: the page in hand, if any, is
    // waited for where nobody sees it.
    pagesAhead_.Stop();
}

void CPanelvueView::OnSize(int width, int height) {
    CScrollView::OnSize(width, height);
    UpdateStatusText();
    if (!EngineReady()) return;
    // A page fitted before the window system settled the window's first size
    // was fitted to a view nobody saw: it is fitted again to the view that
    // shows. Every other resize keeps the zoom.
    CFrameWnd* frame = GetParentFrame();
    if (frame == nullptr || !frame->IsSettlingFirstSize() || engine->inLayout)
        engine->ResizeView();
    else if (engine->currentIndex == 0)
        engine->FitToWindow();  // the page held is page 1: no decode again
    else
        engine->FitPage(engine->currentIndex);
}
