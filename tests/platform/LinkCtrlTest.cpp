// The link control inside a status bar: where it goes, what a click does,
// how it looks, and a link, bar or window that goes before the others.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "framework/CFrameWnd.h"
#include "framework/CMFCLinkCtrl.h"
#include "framework/CStatusBar.h"
#include "framework/UrlOpener.h"
#include "framework/qt/NativeWidgets.h"
#include "support/ScrollBarMouse.h"

namespace {

constexpr unsigned kLinkId = 310;
constexpr const char* kAddress = "https://www.example.com/panelvue?a=1&b=2";

// A frame that records the commands routed to it.
class CommandFrame : public CFrameWnd {
  public:
    void Handle(unsigned id) {
        BindCommand(id, [this, id] { routed.push_back(id); });
    }
    std::vector<unsigned> routed;
};

// Fixture with a 640 by 480 frame holding one status bar, and a URL opener sink that records each
// address instead of opening it.
class LinkCtrlTest : public testing::Test {
  protected:
    // The frame is loaded before the bar is created on it; the first test shows that a bar never
    // created cannot take a link.
    LinkCtrlTest() {
        CreateContext context;
        frame.LoadFrame(context);
        frame.SetWindowPos(0, 0, 640, 480);
        bar.Create(&frame);
        // Returning true reports the address as opened, and each call appends it, so opened holds
        // one entry per opening.
        SetUrlOpenerSink([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // Clears the sink so nothing later calls into this fixture's vector after it is gone.
    ~LinkCtrlTest() override { SetUrlOpenerSink(nullptr); }

    // A press and a release at the same point, both sent to the link's own widget, which together
    // make one click.
    void Click(CMFCLinkCtrl& link) {
        QWidget* widget = NativeWidget(&link);
        QPoint centre = widget->rect().center();
        SendMouse(widget, QEvent::MouseButtonPress, centre);
        SendMouse(widget, QEvent::MouseButtonRelease, centre);
    }

    // The link as drawn on white.
    static QImage Rendered(CMFCLinkCtrl& link) {
        QWidget* widget = NativeWidget(&link);
        // Filling with white first gives the pixels the link leaves unpainted a fixed background,
        // so colour counts depend only on what the link draws.
        QImage image(widget->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        // Passing only DrawChildren leaves out the widget's window background, so its painting
        // lands straight on the white.
        widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    CommandFrame frame;
    CStatusBar bar;
    std::vector<std::string> opened;
};

// The link's native widget becomes a child of the bar's, and an uncreated bar or a second Create
// is refused.
TEST_F(LinkCtrlTest, IsMadeOnceAndOnlyInsideABarWithAWindow) {
    CStatusBar windowless;
    CMFCLinkCtrl link;
    EXPECT_FALSE(link.Create(kAddress, &windowless, kLinkId));
    EXPECT_FALSE(link.IsCreated());
    ASSERT_TRUE(link.Create(kAddress, &bar, kLinkId));
    EXPECT_TRUE(link.IsCreated());
    EXPECT_FALSE(link.Create(kAddress, &bar, kLinkId));
    EXPECT_EQ(link.GetDlgCtrlID(), kLinkId);
    EXPECT_EQ(link.GetParentBar(), &bar);
    EXPECT_EQ(NativeWidget(&link)->parentWidget(), NativeWidget(&bar));
}

TEST_F(LinkCtrlTest, IsPlacedInTheBarsCoordinatesAndSizedToItsText) {
    CMFCLinkCtrl link;
    ASSERT_TRUE(link.Create(kAddress, &bar, kLinkId));
    // MoveWindow takes coordinates in the bar, while GetWindowRect gives screen ones; subtracting
    // the bar's global origin brings them back, so left minus origin x is 30.
    link.MoveWindow(30, 4, 120, 16);
    QPoint barOrigin = NativeWidget(&bar)->mapToGlobal(QPoint(0, 0));
    Rect placed = link.GetWindowRect();
    EXPECT_EQ(placed.left - barOrigin.x(), 30);
    EXPECT_EQ(placed.top - barOrigin.y(), 4);
    EXPECT_EQ(placed.Width(), 120);
    EXPECT_EQ(placed.Height(), 16);

    // Sized to its text, the link keeps its top-left corner.
    link.SizeToContent();
    Rect sized = link.GetWindowRect();
    QFontMetrics metrics = NativeWidget(&link)->fontMetrics();
    int textWidth = metrics.horizontalAdvance(kAddress);
    EXPECT_EQ(sized.left, placed.left);
    EXPECT_EQ(sized.top, placed.top);
    EXPECT_GE(sized.Width(), textWidth);
    // The width must lie between the text's advance and eight pixels more, which leaves room for
    // padding.
    EXPECT_LE(sized.Width(), textWidth + 8);
    EXPECT_GE(sized.Height(), metrics.height());

    // Centred, it keeps its centre instead.
    link.MoveWindow(10, 5, 900, 40);
    // With both flags true, the old rectangle's centre is kept: 10 + 900/2 = 460 across and 5 +
    // 40/2 = 25 down, within one pixel because of integer halving.
    link.SizeToContent(true, true);
    Rect centred = link.GetWindowRect();
    EXPECT_NEAR((centred.left + centred.right) / 2 - barOrigin.x(), 10 + 900 / 2, 1);
    EXPECT_NEAR((centred.top + centred.bottom) / 2 - barOrigin.y(), 5 + 40 / 2, 1);
    EXPECT_EQ(centred.Width(), sized.Width());
}

// The name becomes the test's suffix and its printed form, and handled says whether the frame
// binds the link's command.
struct ClickCase {
    std::string name;
    bool handled;
};

void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.name;
}

class LinkClickTest : public LinkCtrlTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(LinkClickTest, IsEnabledAndClickableOnlyWhenItsCommandIsHandled) {
    bool handled = GetParam().handled;
    // The command is bound before the command UI pass, which is what sets the link's enabled
    // state.
    if (handled) frame.Handle(kLinkId);
    CMFCLinkCtrl link;
    ASSERT_TRUE(link.Create(kAddress, &bar, kLinkId));
    link.SetURL(kAddress);
    link.SizeToContent();
    frame.UpdateCommandUI();
    EXPECT_EQ(link.IsWindowEnabled(), handled);

    Click(link);
    // A handled click opens the address once and routes the command once, while an unhandled one
    // does neither.
    EXPECT_EQ(opened, handled ? std::vector<std::string>{kAddress} : std::vector<std::string>{});
    EXPECT_EQ(frame.routed, handled ? std::vector<unsigned>{kLinkId} : std::vector<unsigned>{});
}

INSTANTIATE_TEST_SUITE_P(Commands, LinkClickTest,
                         testing::Values(ClickCase{"Handled", true}, ClickCase{"Unhandled", false}),
                         [](const testing::TestParamInfo<ClickCase>& info) {
                             return info.param.name;
                         });

// SetURL is never called here, so even though the link's text is an address, a click opens
// nothing.
TEST_F(LinkCtrlTest, WithoutAnAddressAClickOnlyRoutesTheCommand) {
    frame.Handle(kLinkId);
    CMFCLinkCtrl link;
    ASSERT_TRUE(link.Create(kAddress, &bar, kLinkId));
    link.SizeToContent();
    frame.UpdateCommandUI();
    Click(link);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(frame.routed, std::vector<unsigned>{kLinkId});
}

bool IsNear(QRgb pixel, const QColor& colour) {
    // A difference under 40 in each channel lets antialiased edge pixels count as the colour.
    return std::abs(qRed(pixel) - colour.red()) < 40 &&
           std::abs(qGreen(pixel) - colour.green()) < 40 &&
           std::abs(qBlue(pixel) - colour.blue()) < 40;
}

// How many pixels of the image have that colour.
int PixelsOf(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += IsNear(image.pixel(x, y), colour);
    return count;
}

// The longest unbroken run of pixels of that colour in any row. An underline
// is one run under the whole text; the letters leave gaps between them in
// every row, whatever the font, though a row along the tops of the small
// letters may hold as many pixels of the colour as an underline.
int LongestRunOf(const QImage& image, const QColor& colour) {
    // The run goes back to zero at the start of each row and at any pixel not near the colour.
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = IsNear(image.pixel(x, y), colour) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

TEST_F(LinkCtrlTest, IsDrawnInTheLinkColourUnderlinedUnderThePointerAndGreyWhenDisabled) {
    CMFCLinkCtrl link;
    ASSERT_TRUE(link.Create(kAddress, &bar, kLinkId));
    link.SizeToContent();
    QWidget* widget = NativeWidget(&link);
    // The colours come from the widget's own palette, so the test does not rely on any style's
    // exact shades.
    QColor linkColour = widget->palette().color(QPalette::Link);
    QColor greyColour = widget->palette().color(QPalette::Disabled, QPalette::WindowText);
    int textWidth = widget->fontMetrics().horizontalAdvance(kAddress);

    QImage resting = Rendered(link);
    EXPECT_GT(PixelsOf(resting, linkColour), 0);
    // Half the text width is the limit: rows across the letters are broken by gaps, while an
    // underline spans the text.
    EXPECT_LT(LongestRunOf(resting, linkColour), textWidth / 2) << "no underline";

    // The enter event carries local, window and screen positions, and sending it directly puts the
    // pointer over the link without moving the real cursor.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(widget, &enter);
    // With a 300 pixel advance, the run must reach 240.
    EXPECT_GE(LongestRunOf(Rendered(link), linkColour), textWidth * 4 / 5) << "underlined";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
    EXPECT_LT(LongestRunOf(Rendered(link), linkColour), textWidth / 2) << "no underline";

    link.EnableWindow(false);
    // Enter is sent again while disabled: the link draws in grey with no underline even under the
    // pointer.
    QApplication::sendEvent(widget, &enter);
    QImage disabled = Rendered(link);
    EXPECT_EQ(PixelsOf(disabled, linkColour), 0);
    EXPECT_GT(PixelsOf(disabled, greyColour), 0);
    EXPECT_LT(LongestRunOf(disabled, greyColour), textWidth / 2) << "no underline";
}

// Each of the four blocks lets a different object go first: the bar, the link, an explicit
// DestroyWindow, and the frame.
TEST_F(LinkCtrlTest, EitherTheBarTheLinkOrTheWindowMayGoFirst) {
    {
        CMFCLinkCtrl link;
        {
            CStatusBar shortLived;
            ASSERT_TRUE(shortLived.Create(&frame, 4242));
            ASSERT_TRUE(link.Create(kAddress, &shortLived, kLinkId));
        }
        // Once the bar is gone, the link is uncreated and has no bar, and DestroyWindow reports
        // false because nothing is left to destroy.
        EXPECT_FALSE(link.IsCreated());
        EXPECT_EQ(link.GetParentBar(), nullptr);
        EXPECT_FALSE(link.DestroyWindow());
        EXPECT_FALSE(link.IsWindowVisible());
    }
    {
        {
            CMFCLinkCtrl link;
            ASSERT_TRUE(link.Create(kAddress, &bar, kLinkId));
        }
        // The link's destructor takes its button out of the bar, and UpdateCommandUI then runs
        // with no control for the id.
        EXPECT_TRUE(NativeWidget(&bar)->findChildren<QAbstractButton*>().isEmpty());
        frame.UpdateCommandUI();
    }
    {
        CMFCLinkCtrl link;
        ASSERT_TRUE(link.Create(kAddress, &bar, kLinkId));
        ASSERT_TRUE(link.DestroyWindow());
        EXPECT_FALSE(link.IsCreated());
        EXPECT_EQ(link.GetParentBar(), nullptr);
        EXPECT_TRUE(NativeWidget(&bar)->findChildren<QAbstractButton*>().isEmpty());
    }
    {
        CMFCLinkCtrl link;
        ASSERT_TRUE(link.Create(kAddress, &bar, kLinkId));
        frame.DestroyWindow();
        // Runs the deletions the frame's teardown posted with deleteLater, so the widgets are gone
        // before the checks.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(link.IsCreated());
        EXPECT_FALSE(bar.IsCreated());
        // Unlike an explicit DestroyWindow, losing the frame leaves the link pointing at its bar,
        // which still exists as an object.
        EXPECT_EQ(link.GetParentBar(), &bar);
    }
}

}  // namespace
