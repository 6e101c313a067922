// The trace that start-up is measured by from outside: silent unless turned
// on, stamped on the clock the measuring process reads, and "page-on-screen"
// only when a paint shows a page that has been drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ViewInFrame.h"
#include "framework/CScrollView.h"
#include "framework/qt/ViewWidget.h"
#include "graphics/DrawingSurface.h"
#include "graphics/Image.h"
#include "support/CategoryLog.h"
#include "support/JpegFile.h"
#include "support/TempFolder.h"
#include "system/Trace.h"

namespace {

int64_t SteadyNanoseconds() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// Taken as the test program loads, before any test runs.
const int64_t programEntered = SteadyNanoseconds();

// Catches what reaches the "panelvue.trace" channel while the object lives.
class TraceTest : public testing::Test {
  protected:
    static void TurnOn() { QLoggingCategory::setFilterRules("panelvue.trace=true"); }
    const std::vector<std::string>& Lines() const { return log_.messages(); }

    CategoryLog log_{"panelvue.trace"};
};

TEST_F(TraceTest, IsSilentUnlessTurnedOn) {
    TraceEvent("main-entered");
    // The debug channel is another category.
    QLoggingCategory::setFilterRules("panelvue.debug=true");
    TraceEvent("main-entered");
    EXPECT_EQ(Lines(), std::vector<std::string>{});
}

TEST_F(TraceTest, StampsTheEventInNanosecondsOnTheSteadyClock) {
    TurnOn();
    const int64_t before = SteadyNanoseconds();
    TraceEvent("main-entered");
    const int64_t after = SteadyNanoseconds();
    ASSERT_EQ(Lines().size(), 1u);
    const std::string& line = Lines()[0];
    int64_t stamp = 0;
    auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), stamp);
    ASSERT_EQ(error, std::errc()) << line;
    EXPECT_EQ(std::string(end), " main-entered");
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
}

// The process's start is read from the kernel's record, to the clock tick,
// and set on the same steady clock: it lies before now, and no further back
// than the test program's own start.
TEST_F(TraceTest, StampsTheProcessStartOnTheSteadyClock) {
    TurnOn();
    const int64_t after = SteadyNanoseconds();
    TraceProcessStart();
    ASSERT_EQ(Lines().size(), 1u);
    const std::string& line = Lines()[0];
    int64_t stamp = 0;
    auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), stamp);
    ASSERT_EQ(error, std::errc());
    EXPECT_EQ(std::string(end), " process-started");
    EXPECT_LE(stamp, after);
    // The clock tick is 10 ms; a program's start never takes a minute.
    EXPECT_GT(stamp, programEntered - 60'000'000'000LL);
    EXPECT_LE(stamp, programEntered + 10'000'000);
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

class PageOnScreenTraceTest : public TraceTest, protected ViewInFrame<CScrollView> {
  protected:
    PageOnScreenTraceTest() {
        TurnOn();
        WriteJpeg(folder_ / "page.jpg", 60, 90, 0xFF0000);
        page_ = std::make_unique<Image>(folder_ / "page.jpg");
        view->widget()->client->installEventFilter(&counter_);
    }

    void DrawPage() {
        DrawingSurface surface(*view);
        surface.DrawImage(page_.get(), Rect{0, 0, 60, 90});
        surface.Flush();
    }

    // Shows the window and lets it paint; fails unless it did.
    void Paint() {
        frame.ShowWindow();
        const int before = counter_.paints;
        QApplication::processEvents();
        ASSERT_GT(counter_.paints, before) << "the view was not painted";
    }

    int PagesOnScreen() const {
        int count = 0;
        for (const std::string& line : Lines()) count += line.ends_with(" page-on-screen") ? 1 : 0;
        return count;
    }

    TempFolder folder_;
    std::unique_ptr<Image> page_;
    PaintCounter counter_;
};

TEST_F(PageOnScreenTraceTest, TheEmptyWindowIsNoPage) {
    ASSERT_NO_FATAL_FAILURE(Paint());
    view->Invalidate();
    ASSERT_NO_FATAL_FAILURE(Paint());
    EXPECT_EQ(PagesOnScreen(), 0);
}

TEST_F(PageOnScreenTraceTest, IsTracedAtThePaintThatShowsTheFirstPageAndOnlyThen) {
    ASSERT_NO_FATAL_FAILURE(Paint());
    DrawPage();
    EXPECT_EQ(PagesOnScreen(), 0) << "traced when drawn, before it was on the screen";
    ASSERT_NO_FATAL_FAILURE(Paint());
    EXPECT_EQ(PagesOnScreen(), 1);

    DrawPage();
    ASSERT_NO_FATAL_FAILURE(Paint());
    EXPECT_EQ(PagesOnScreen(), 1) << "only the first page ends start-up";
}

}  // namespace
