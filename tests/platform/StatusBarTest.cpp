// A frame's status bar: its panes, the message pane's idle text, and a bar
// that outlives or predeceases its frame's window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "framework/CFrameWnd.h"
#include "framework/CStatusBar.h"
#include "framework/qt/NativeWidgets.h"
#include "framework/qt/StatusBarWidget.h"

namespace {

class StatusBarTest : public testing::Test {
  protected:
    StatusBarTest() {
        CreateContext context;
        frame.LoadFrame(context);
    }

    // The text the bar draws in its message pane.
    static QString ShownText(const CStatusBar& bar) {
        auto* widget = static_cast<StatusBarWidget*>(NativeWidget(&bar));
        return widget != nullptr ? widget->PaneText(0) : QString();
    }

    CFrameWnd frame;
};

TEST_F(StatusBarTest, TheMessageBarShowsTheIdleTextUntilToldOtherwise) {
    CStatusBar bar;
    EXPECT_EQ(frame.GetMessageBar(), nullptr);
    ASSERT_TRUE(bar.Create(&frame));
    EXPECT_EQ(frame.GetMessageBar(), &bar);
    EXPECT_EQ(bar.GetCount(), 1);
    EXPECT_EQ(bar.GetPaneText(0), "Ready");

    EXPECT_TRUE(bar.SetPaneText(0, "Image Size (1*2)      3/4 Pages"));
    EXPECT_EQ(bar.GetPaneText(0), "Image Size (1*2)      3/4 Pages");
    EXPECT_EQ(ShownText(bar), "Image Size (1*2)      3/4 Pages");

    // Rebuilding the panes starts the message pane over.
    ASSERT_TRUE(bar.SetIndicators({0, 310}));
    EXPECT_EQ(bar.GetCount(), 2);
    EXPECT_EQ(bar.CommandToIndex(310), 1);
    EXPECT_EQ(bar.CommandToIndex(311), -1);
    EXPECT_EQ(bar.GetPaneText(0), "Ready");
    EXPECT_EQ(bar.GetPaneText(1), "");
}

TEST_F(StatusBarTest, PanesOutsideTheBarAreRefused) {
    CStatusBar bar;
    EXPECT_FALSE(bar.SetPaneText(0, "no window yet"));
    ASSERT_TRUE(bar.Create(&frame));
    EXPECT_FALSE(bar.Create(&frame));
    EXPECT_FALSE(bar.SetPaneText(1, "x"));
    EXPECT_FALSE(bar.SetPaneText(-1, "x"));
    EXPECT_EQ(bar.GetPaneText(7), "");
}

// The rightmost column of the image with any pixel darker than the bar's
// background, or -1.
int RightmostInk(const QImage& image) {
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128) return x;
    return -1;
}

TEST_F(StatusBarTest, TextIsShownAsItStands) {
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(&frame));
    const QString text = "<b>not bold</b> & 100%";
    bar.SetPaneText(0, text.toStdString());
    EXPECT_EQ(ShownText(bar), text);

    // Drawn as markup, the tags would vanish and the text end far sooner.
    QWidget* widget = NativeWidget(&bar);
    widget->resize(600, widget->sizeHint().height());
    QImage image(widget->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int textEnd = bar.GetItemRect(0).left + widget->fontMetrics().horizontalAdvance(text);
    EXPECT_NEAR(RightmostInk(image), textEnd, 4);
}

TEST_F(StatusBarTest, ABarOfAnotherIdIsNotTheMessageBar) {
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(&frame, 4242));
    EXPECT_EQ(frame.GetMessageBar(), nullptr);
    EXPECT_EQ(bar.GetPaneText(0), "");
}

TEST(StatusBarLifetime, EitherTheBarOrTheFrameMayGoFirst) {
    {
        auto frame = std::make_unique<CFrameWnd>();
        CreateContext context;
        frame->LoadFrame(context);
        CStatusBar bar;
        ASSERT_TRUE(bar.Create(frame.get()));
        frame.reset();
        // The window and its toolkit bar are gone; the object still answers.
        EXPECT_FALSE(bar.IsCreated());
        EXPECT_TRUE(bar.SetPaneText(0, "after the frame"));
    }
    {
        CFrameWnd frame;
        CreateContext context;
        frame.LoadFrame(context);
        {
            CStatusBar bar;
            ASSERT_TRUE(bar.Create(&frame));
        }
        EXPECT_EQ(frame.GetMessageBar(), nullptr);
        frame.SetMessageText("nobody listens");
        frame.DestroyWindow();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
