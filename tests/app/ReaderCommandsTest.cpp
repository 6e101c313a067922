// The reader's commands as the user sends them: menu items, accelerators and
// the commands no item carries, through the real frame, view and document.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "app/ReaderSession.h"
#include "engine/mvImage.h"
#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/FileDialogs.h"
#include "framework/qt/NativeWidgets.h"
#include "graphics/Image.h"
#include "strings/ResourceIds.h"
#include "support/Colours.h"
#include "support/ComicFile.h"
#include "support/EntryNames.h"
#include "support/FileBytes.h"
#include "support/JpegEdits.h"
#include "support/JpegEncoder.h"
#include "support/ScratchHome.h"
#include "view/CPanelvueView.h"

namespace {

constexpr uint32_t kPageColours[] = {0xC00000, 0x00A000, 0x0000C0, 0xC0C000, 0x00C0C0, 0xC000C0,
                                     0x804000, 0x008040, 0x400080, 0x808080, 0xFF8000, 0x0080FF};
constexpr int kPages = 12;

std::string PageStatus(int number) {
    return "Image Size (600*900)      " + std::to_string(number) + "/12 Pages";
}

// A reader on the offscreen platform whose dialogs answer through sinks.
class Reader {
  public:
    Reader() {
        SetFileDialogSink([this](const FileDialogRequest& request) -> std::optional<std::string> {
            if (request.purpose == FileDialogRequest::Open) {
                ++openDialogs;
                return std::nullopt;
            }
            saveRequests.push_back(request);
            return saveAnswer;
        });
        CScrollView::SetPrintDialogSink([this](PrintInfo& info, PrintSetup&) {
            printDialogMaxPages.push_back(info.maxPage);
            return false;
        });
    }
    ~Reader() {
        SetFileDialogSink(nullptr);
        CScrollView::SetPrintDialogSink(nullptr);
    }

    // A comic of twelve pages of 600 x 900, each of its own colour, in a
    // window of a known size.
    void OpenComic() {
        archive = home / "book.cbz";
        ASSERT_TRUE(session.OpenComic(
            archive, SolidPages(kPages, 600, 900, {kPageColours, kPageColours + kPages})));
    }
    void StartEmpty() {
        ASSERT_TRUE(session.Start());
        const Rect& window = ReaderSession::kReadingWindow;
        session.Frame()->SetWindowPos(window.left, window.top, window.Width(), window.Height());
        ReaderSession::ProcessEvents();
    }

    std::string Status() const { return session.Frame()->GetMessageBar()->GetPaneText(0); }
    bool Send(unsigned id) { return session.Frame()->RouteCommand(id); }
    QMainWindow* Window() const { return static_cast<QMainWindow*>(NativeWidget(session.Frame())); }

    // Every item of every menu by its text, brought up to date as when the
    // menus open.
    std::map<std::string, QAction*> MenuItems() const {
        std::map<std::string, QAction*> items;
        for (QAction* popup : Window()->menuBar()->actions()) {
            emit popup->menu()->aboutToShow();
            for (QAction* item : popup->menu()->actions())
                if (!item->isSeparator()) items[item->text().toStdString()] = item;
        }
        return items;
    }

    // The colour in the middle of the page rectangle as placed now.
    uint32_t PageCentre() const {
        const mvImage& e = session.Engine();
        return session.Pixel(e.originX + e.hOffset + e.drawWidth / 2,
                             e.originY + e.vOffset + e.drawHeight / 2);
    }

    void Activate() {
        session.Frame()->ShowWindow();
        session.Frame()->ActivateFrame();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    }
    void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(NativeWidget(session.View()), key, modifiers);
        ReaderSession::ProcessEvents();
    }

    ScratchHome home;
    ReaderSession session;
    std::string archive;
    int openDialogs = 0;
    std::vector<FileDialogRequest> saveRequests;
    std::optional<std::string> saveAnswer;
    // The last page each print dialog offered; every dialog is cancelled.
    std::vector<unsigned> printDialogMaxPages;
    double zoomBefore = 0;
    int drawHeightBefore = 0;
};

class ReaderCommandsTest : public testing::Test, public Reader {};

TEST_F(ReaderCommandsTest, OnlyTheFourUnbuiltCommandsAreDisabledWithOrWithoutAComic) {
    const std::set<std::string> disabled = {"&Find...\tCtrl+F", "&Copy\tCtrl+C",
                                            "Select All\tCtrl+A", "Recent File"};
    auto check = [&](const char* when) {
        std::map<std::string, QAction*> items = MenuItems();
        EXPECT_EQ(items.size(), 12u) << when;
        for (const auto& [text, item] : items)
            EXPECT_EQ(item->isEnabled(), disabled.count(text) == 0) << when << ": " << text;
    };
    StartEmpty();
    check("without a comic");

    session.app.OpenDocumentFile(WriteComic(home / "one.cbz", {{60, 90, 0x808080}}));
    ASSERT_TRUE(session.View()->EngineReady());
    check("with a comic");
}

// One menu item, and what it must have done to a reader standing on page 4.
struct MenuCase {
    const char* name;
    const char* item;
    std::function<void(Reader&)> check;
};

class MenuItemTest : public testing::TestWithParam<MenuCase>, public Reader {};

TEST_P(MenuItemTest, ReachesItsCommand) {
    OpenComic();
    for (int i = 0; i < 3; ++i) Send(ID_NEXT_PAGE);
    ASSERT_EQ(session.Engine().currentIndex, 3);
    zoomBefore = session.Engine().zoomPercent;
    drawHeightBefore = session.Engine().drawHeight;
    QAction* item = MenuItems()[GetParam().item];
    ASSERT_NE(item, nullptr) << GetParam().item;
    item->trigger();
    ReaderSession::ProcessEvents();
    GetParam().check(*this);
}

void ExpectOnPage(Reader& reader, int index) {
    EXPECT_EQ(reader.session.Engine().currentIndex, index);
    EXPECT_TRUE(NearColour(reader.PageCentre(), 0xFF000000 | kPageColours[index]));
    EXPECT_EQ(reader.Status(), PageStatus(index + 1));
}

// The menu labels pair Page Up with Previous Page; the items keep their
// commands whatever the keys do.
INSTANTIATE_TEST_SUITE_P(
    Menus, MenuItemTest,
    testing::Values(
        MenuCase{"Open", "&Open\tCtrl+O", [](Reader& r) { EXPECT_EQ(r.openDialogs, 1); }},
        MenuCase{"FirstPage", "First Page\tHome", [](Reader& r) { ExpectOnPage(r, 0); }},
        MenuCase{"PreviousPage", "Previous Page\tPage Up", [](Reader& r) { ExpectOnPage(r, 2); }},
        MenuCase{"NextPage", "Next Page\tPage Down", [](Reader& r) { ExpectOnPage(r, 4); }},
        MenuCase{"LastPage", "Last Page\tEnd", [](Reader& r) { ExpectOnPage(r, 11); }},
        MenuCase{"ZoomIn", "Zoom in\t+",
                 [](Reader& r) {
                     EXPECT_NEAR(r.session.Engine().zoomPercent, r.zoomBefore + 10, 1e-9);
                     EXPECT_GT(r.session.Engine().drawHeight, r.drawHeightBefore);
                     EXPECT_EQ(r.Status(), PageStatus(4)) << "the zoom commands write it";
                 }},
        MenuCase{"ZoomOut", "Zoom out\t-",
                 [](Reader& r) {
                     EXPECT_NEAR(r.session.Engine().zoomPercent, r.zoomBefore - 10, 1e-9);
                     EXPECT_LT(r.session.Engine().drawHeight, r.drawHeightBefore);
                 }},
        MenuCase{"Exit", "E&xit",
                 [](Reader& r) {
                     EXPECT_EQ(r.session.Frame(), nullptr) << "the window is gone";
                     ASSERT_EQ(r.session.app.workFolders.Paths().size(), 1u);
                     EXPECT_FALSE(std::filesystem::exists(r.session.app.workFolders.Paths()[0]));
                 }}),
    [](const testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

// Commands no menu item carries: the image steps leave the status line as it
// was, whatever it says; the fit lays the page out to the window again.
TEST_F(ReaderCommandsTest, ImageStepsLeaveTheStatusLineAloneAndTheFitRefits) {
    OpenComic();
    session.Frame()->ShowPrompt("Next Page");
    Send(ID_NEXT_IMAGE);
    Send(ID_NEXT_IMAGE);
    EXPECT_EQ(session.Engine().currentIndex, 2);
    Send(ID_PREVIOUS_IMAGE);
    EXPECT_EQ(session.Engine().currentIndex, 1);
    EXPECT_TRUE(NearColour(PageCentre(), 0xFF000000 | kPageColours[1]));
    EXPECT_EQ(Status(), "Next Page");

    Send(ID_ZOOM_IN);
    ASSERT_NE(session.Engine().drawHeight, session.View()->GetClientRect().Height());
    Send(ID_FIT_TO_WINDOW);
    EXPECT_EQ(session.Engine().drawHeight, session.View()->GetClientRect().Height());
    EXPECT_TRUE(NearColour(PageCentre(), 0xFF000000 | kPageColours[1]));
}

TEST_F(ReaderCommandsTest, AcceleratorsReachTheirCommandsAndTheOthersDoNothing) {
    OpenComic();
    Activate();
    Send(ID_NEXT_PAGE);
    std::vector<std::string> before = EntryNamesBelow(home.path());
    double zoom = session.Engine().zoomPercent;

    Keys(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(openDialogs, 1);
    Keys(Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(printDialogMaxPages.size(), 1u);
    EXPECT_EQ(printDialogMaxPages[0], session.Engine().frameCount & 0xFFFF);
    // The comic's own file exists and may be written: the save is refused
    // without asking anything.
    Keys(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(saveRequests.empty());
    // Full screen has no action yet; Delete has none at all.
    Keys(Qt::Key_F);
    Keys(Qt::Key_Delete);

    EXPECT_EQ(EntryNamesBelow(home.path()), before) << "no file made, changed or removed";
    EXPECT_EQ(session.Engine().currentIndex, 1);
    EXPECT_EQ(session.Engine().zoomPercent, zoom);
    EXPECT_EQ(Status(), PageStatus(2));
    EXPECT_TRUE(session.messages.empty());
}

TEST_F(ReaderCommandsTest, PrintingWithoutAComicOffersNoDialog) {
    StartEmpty();
    Activate();
    Keys(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(printDialogMaxPages.empty());
    EXPECT_TRUE(session.messages.empty());
}

// Saving the untitled document of start-up, or a comic that cannot be
// written, goes through the Save As dialog, and whatever is chosen there is
// neither created, changed nor removed.
TEST_F(ReaderCommandsTest, SaveAsCreatesChangesAndRemovesNothing) {
    StartEmpty();
    std::string kept = home / "kept.tif";
    WriteFileBytes(kept, "the user's own picture");
    for (const std::string& answer : {kept, std::string(home / "new.tif")}) {
        saveAnswer = answer;
        Send(ID_FILE_SAVE);
    }
    ASSERT_EQ(saveRequests.size(), 2u);
    EXPECT_EQ(saveRequests[0].filterName, "TIFF Files (*.tif,*.tiff)");
    EXPECT_EQ(saveRequests[0].pattern, "*.tif *.tiff");
    EXPECT_EQ(ReadFileBytes(kept), "the user's own picture");
    EXPECT_FALSE(std::filesystem::exists(home / "new.tif"));

    std::string locked = WriteComic(home / "locked.cbz", {{60, 90, 0x808080}});
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
    session.app.OpenDocumentFile(locked);
    saveAnswer = std::nullopt;
    Send(ID_FILE_SAVE);
    EXPECT_EQ(saveRequests.size(), 3u);
    EXPECT_TRUE(session.messages.empty());
}

// The first and last page shown again come from the page list as it is:
// fitted, with the engine, the thumb, the title and the status on the page.
TEST_F(ReaderCommandsTest, FirstAndLastPageAgainShowThePageWithoutUnpacking) {
    OpenComic();
    for (int i = 0; i < 4; ++i) Send(ID_NEXT_PAGE);
    ASSERT_EQ(session.Engine().currentIndex, 4);
    std::vector<std::string> workBefore = EntryNamesBelow(home / "data");
    size_t foldersBefore = session.app.workFolders.Paths().size();
    int64_t decodes = Image::DecodeCount();

    Send(ID_SHOW_LAST_PAGE);
    ExpectOnPage(*this, 11);
    EXPECT_EQ(session.View()->CurrentPage(), 11);
    EXPECT_EQ(session.Engine().drawHeight, session.View()->GetClientRect().Height()) << "fitted";
    int lastThumb = session.View()->GetScrollInfo(SB_VERT).pos;
    EXPECT_EQ(session.Title(), "book.cbz - Panelvue");

    Send(ID_SHOW_FIRST_PAGE);
    ExpectOnPage(*this, 0);
    EXPECT_EQ(session.View()->CurrentPage(), 0);
    EXPECT_EQ(session.View()->GetScrollInfo(SB_VERT).pos, 0);

    // The thumb stood where the page steps put it for the last page.
    Send(ID_LAST_PAGE);
    EXPECT_EQ(session.View()->GetScrollInfo(SB_VERT).pos, lastThumb);

    EXPECT_EQ(Image::DecodeCount() - decodes, 3) << "one decode per page shown, nothing else";
    EXPECT_EQ(session.app.workFolders.Paths().size(), foldersBefore);
    EXPECT_EQ(EntryNamesBelow(home / "data"), workBefore);
    EXPECT_TRUE(session.messages.empty());
}

TEST_F(ReaderCommandsTest, AfterARefusedOpenTheFirstPageOfTheOpenComicComesBack) {
    OpenComic();
    Send(ID_NEXT_PAGE);
    std::string text = home / "notes.txt";
    WriteFileBytes(text, "not a comic");
    session.app.OpenDocumentFile(text);
    ASSERT_EQ(session.messages.size(), 1u);
    ASSERT_FALSE(session.View()->EngineReady());

    Send(ID_SHOW_FIRST_PAGE);
    ASSERT_TRUE(session.View()->EngineReady());
    ExpectOnPage(*this, 0);
    EXPECT_EQ(session.messages.size(), 1u);
}

// The properties window names the file of currentPage, which the page steps
// leave alone.
TEST_F(ReaderCommandsTest, FilePropertiesShowTheFileOfTheCurrentPage) {
    auto propertiesWindows = [] {
        std::vector<QWidget*> found;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == "FileProperties" && widget->isVisible())
                found.push_back(widget);
        return found;
    };
    StartEmpty();
    Send(ID_FILE_PROPERTIES);
    EXPECT_TRUE(propertiesWindows().empty()) << "no comic, no window";

    // Pages of 300 dots per inch.
    session.app.OpenDocumentFile(WriteComic(home / "two.cbz", 2, [](int i) {
        return WithJfifDensity(SolidJpeg(600 + i, 900, 0x808080), 1, 300, 300);
    }));
    Send(ID_NEXT_PAGE);
    ASSERT_EQ(session.Engine().currentIndex, 1);
    Send(ID_FILE_PROPERTIES);
    std::vector<QWidget*> windows = propertiesWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->windowTitle(), "page001.jpg Properties");
    QStringList texts;
    for (QLabel* label : windows[0]->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("600 x 900 pixels")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("300 x 300 dpi")) << texts.join(" | ").toStdString();
    windows[0]->close();
}

}  // namespace
