// The reader closed, or given another comic, while a neighbour of the page
// shown is being made ahead: nothing the user sees waits for that page, and
// nothing of it is left: no thread, no work folder, no page of the last
// comic. The page in hand is held back by the test's page maker, so that it
// is in hand for certain, however fast the machine.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ahead/PageMakerProbe.h"
#include "app/ReaderSession.h"
#include "engine/mvImage.h"
#include "framework/CFrameWnd.h"
#include "framework/qt/NativeWidgets.h"
#include "graphics/PagesAhead.h"
#include "support/Colours.h"
#include "support/ScratchHome.h"
#include "view/CPanelvueView.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF0000FF;

// The threads of this process that the pages ahead run on.
int PagesAheadThreads() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name == "pages ahead") ++count;
    }
    return count;
}

class WorkAheadCloseTest : public testing::Test {
  protected:
    // Reads the red comic on page 2, while page 3 is being made ahead.
    void SetUp() override {
        ASSERT_TRUE(session.OpenComic(home / "red.cbz", SolidPages(6, 600, 900, {0xFF0000})));
        PagesAhead& ahead = session.View()->PagesMadeAhead();
        ahead.WaitUntilSettled();
        ahead.MakePagesWith(probe.Maker());
        inHand = session.View()->Pages()[2];
        probe.HoldBack(inHand);
        QKeyEvent pageUp(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
        QCoreApplication::sendEvent(NativeWidget(session.View()), &pageUp);
        ASSERT_EQ(session.Engine().currentIndex, 1);
        probe.WaitUntilMaking(inHand);
        ASSERT_EQ(PagesAheadThreads(), 1);
    }

    uint32_t PageCentre() const {
        const mvImage& e = session.Engine();
        return session.Pixel(e.originX + e.drawWidth / 2, e.originY + e.drawHeight / 2);
    }

    ScratchHome home;
    PageMakerProbe probe;  // outlives the reader, whose pages ahead it makes
    ReaderSession session;
    std::string inHand;
};

TEST_F(WorkAheadCloseTest, ACloseHidesTheWindowAtOnceAndLeavesNoThreadOrWorkFolder) {
    const std::vector<std::string> work = session.app.workFolders.Paths();
    QWidget* window = NativeWidget(session.Frame());
    ASSERT_TRUE(window->isVisible());

    session.Frame()->Close();  // would never return if it waited for the page
    EXPECT_FALSE(window->isVisible()) << "the window stayed up for a page made ahead";
    for (const std::string& path : work) EXPECT_FALSE(std::filesystem::exists(path)) << path;

    probe.Release();
    session.ProcessEvents();  // the window and its view are deleted
    EXPECT_EQ(session.Frame(), nullptr);
    EXPECT_EQ(PagesAheadThreads(), 0) << "the thread outlived the window";
}

TEST_F(WorkAheadCloseTest, ANewComicOpensAtOnceAndKeepsNothingOfTheLast) {
    const std::string blue = WriteComic(home / "blue.cbz", SolidPages(3, 600, 900, {0x0000FF}));
    session.app.OpenDocumentFile(blue);  // would never return if it waited for the page
    ASSERT_EQ(session.View()->ArchivePath(), blue);
    EXPECT_TRUE(NearColour(PageCentre(), kBlue));
    PagesAhead& ahead = session.View()->PagesMadeAhead();
    EXPECT_EQ(ahead.PagesHeld(), 0u) << "the red comic's pages are let go at once";

    probe.Release();
    ahead.WaitUntilSettled();
    const std::vector<PageMakerProbe::Made> made = probe.MadeSoFar();
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(made.front().path, inHand);
    const PageList& bluePages = session.View()->Pages();
    for (size_t i = 1; i < made.size(); ++i)
        EXPECT_NE(std::find(bluePages.begin(), bluePages.end(), made[i].path), bluePages.end())
            << made[i].path << " is not the blue comic's";
    EXPECT_LE(ahead.PagesHeld(), PagesAhead::kMaxPages);

    // The red page finished meanwhile is nowhere: the next page is blue.
    QKeyEvent pageUp(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    QCoreApplication::sendEvent(NativeWidget(session.View()), &pageUp);
    EXPECT_EQ(session.Engine().currentIndex, 1);
    session.View()->UpdateWindow();
    EXPECT_TRUE(NearColour(PageCentre(), kBlue));
    EXPECT_FALSE(NearColour(PageCentre(), kRed));
}

}  // namespace
