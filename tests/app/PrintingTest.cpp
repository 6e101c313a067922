// Printing from the reader: the page on screen, read again from its file,
// fitted to the sheet; and the jobs that print nothing.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/ReaderSession.h"
#include "engine/mvImage.h"
#include "framework/CFrameWnd.h"
#include "strings/ResourceIds.h"
#include "support/Colours.h"
#include "support/EntryNames.h"
#include "support/FileBytes.h"
#include "support/PrintedPdf.h"
#include "support/ScratchHome.h"
#include "view/CPanelvueView.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
// The sheets are read back at a low resolution: enough pixels to measure the
// page's box within a pixel or two.
constexpr int kReadBackDpi = 30;

// Where a colour stands on a sheet read back from the PDF: the smallest box
// around the pixels nearer to it than to white, and how many there are.
struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
    int pixels = 0;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

Box FindRed(const QImage& sheet) {
    Box box{sheet.width(), sheet.height(), -1, -1, 0};
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            const QRgb pixel = sheet.pixel(x, y);
            if (qRed(pixel) < 128 || qGreen(pixel) >= 128 || qBlue(pixel) >= 128) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
            ++box.pixels;
        }
    return box;
}

// A reader standing on page 2 of a comic whose first page is a blue
// landscape and whose second a red portrait of 300 x 500 pixels: the page on
// screen differs from the first in colour and in shape. The print dialog is
// answered by `dialogAnswer`: a PDF path, or nothing for a cancel.
class PrintingTest : public testing::Test {
  protected:
    PrintingTest() {
        CScrollView::SetPrintDialogSink([this](PrintInfo&, PrintSetup& setup) {
            ++dialogs;
            if (!dialogAnswer) return false;
            setup.outputFile = *dialogAnswer;
            return true;
        });
    }
    ~PrintingTest() override { CScrollView::SetPrintDialogSink(nullptr); }

    void SetUp() override {
        ASSERT_TRUE(session.OpenComic(
            home / "book.cbz", {{500, 300, 0x0000FF}, {300, 500, 0xFF0000}, {300, 500, 0x00FF00}}));
        session.Frame()->RouteCommand(ID_NEXT_PAGE);
        ASSERT_EQ(session.Engine().currentIndex, 1);
    }

    void Print() { session.Frame()->RouteCommand(ID_FILE_PRINT); }

    ScratchHome home;
    ReaderSession session;
    std::optional<std::string> dialogAnswer = home / "page.pdf";
    int dialogs = 0;
};

TEST_F(PrintingTest, PrintsThePageOnScreenFittedToOneSheet) {
    if (!PrintedPdf::ToolsInstalled())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: the PDF cannot be read back";
    Print();
    ASSERT_EQ(dialogs, 1);
    EXPECT_TRUE(session.messages.empty());

    PrintedPdf pdf(*dialogAnswer);
    // The page's own pixels, not the copy scaled to the window (larger here).
    EXPECT_EQ(pdf.Pictures(), (std::vector<PrintedPdf::PictureSize>{{300, 500}}));
    std::vector<QImage> sheets = pdf.Pages(kReadBackDpi);
    ASSERT_EQ(sheets.size(), 1u) << "one sheet: the page on screen";
    const QImage& sheet = sheets[0];
    const int width = sheet.width();
    const int height = sheet.height();
    EXPECT_TRUE(NearColour(sheet.pixel(width / 2, height / 2), kRed, 24));

    const Box box = FindRed(sheet);
    ASSERT_GT(box.pixels, 0);
    EXPECT_GE(box.pixels, box.Width() * box.Height() * 98 / 100) << "one solid box";
    // Its proportions are the page's, and it is as tall as the sheet allows.
    EXPECT_NEAR(box.Width(), box.Height() * 300.0 / 500.0, 2.0);
    EXPECT_GT(box.Height(), height * 9 / 10);
    // Centred, with white margins all round.
    EXPECT_NEAR(box.left, width - 1 - box.right, 2);
    EXPECT_NEAR(box.top, height - 1 - box.bottom, 2);
    for (const auto& [x, y] : {std::pair{box.left / 2, height / 2},
                               {(box.right + width) / 2, height / 2},
                               {width / 2, box.top / 2},
                               {width / 2, (box.bottom + height) / 2},
                               {0, 0},
                               {width - 1, height - 1}})
        EXPECT_TRUE(NearColour(sheet.pixel(x, y), kWhite, 8)) << "at " << x << ", " << y;

    EXPECT_EQ(session.View()->Engine()->currentIndex, 1) << "the reader stays on its page";
}

// The page is read again from its file when printed; one that no longer
// decodes leaves its sheet empty.
TEST_F(PrintingTest, APageWhoseFileNoLongerDecodesPrintsAnEmptySheet) {
    if (!PrintedPdf::ToolsInstalled())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: the PDF cannot be read back";
    WriteFileBytes(session.View()->Pages()[1], "no longer a picture");
    Print();
    EXPECT_TRUE(session.messages.empty());
    std::vector<QImage> sheets = PrintedPdf(*dialogAnswer).Pages(kReadBackDpi);
    ASSERT_EQ(sheets.size(), 1u);
    const QImage sheet = sheets[0].convertToFormat(QImage::Format_RGB32);
    int marked = 0;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            if (!NearColour(sheet.pixel(x, y), kWhite, 8)) ++marked;
    EXPECT_EQ(marked, 0);
}

struct UnprintedCase {
    const char* name;
    // The dialog's answer, under the test's folder; none for a cancel.
    std::optional<std::string> output;
    bool reported;
};

class UnprintedJobTest : public PrintingTest, public testing::WithParamInterface<UnprintedCase> {};

// A cancelled dialog, or an output that cannot be written: no file, the
// failure said in a box, and the reader goes on reading.
TEST_P(UnprintedJobTest, LeavesNoFileAndTheReaderReading) {
    dialogAnswer.reset();
    if (GetParam().output) dialogAnswer = home / *GetParam().output;
    std::filesystem::create_directory(home / "a folder");
    const std::vector<std::string> before = EntryNamesBelow(home.path());

    Print();

    EXPECT_EQ(dialogs, 1);
    if (GetParam().reported) {
        ASSERT_EQ(session.messages.size(), 1u);
        EXPECT_EQ(session.messages[0].text, "The page could not be printed.");
        EXPECT_EQ(session.messages[0].caption, "Panelvue");
    } else {
        EXPECT_TRUE(session.messages.empty());
    }
    EXPECT_EQ(EntryNamesBelow(home.path()), before) << "no file made";
    session.Frame()->RouteCommand(ID_NEXT_PAGE);
    EXPECT_EQ(session.View()->Engine()->currentIndex, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, UnprintedJobTest,
    testing::Values(UnprintedCase{"Cancelled", std::nullopt, false},
                    UnprintedCase{"IntoAMissingFolder", "no such folder/page.pdf", true},
                    UnprintedCase{"OntoAFolder", "a folder", true}),
    [](const testing::TestParamInfo<UnprintedCase>& info) { return std::string(info.param.name); });

}  // namespace
