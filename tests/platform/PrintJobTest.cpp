// The print command's job: the dialog it shows, and the loop that runs the
// view's printing steps, a sheet a page, ending the job whatever happened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "ViewInFrame.h"
#include "framework/CScrollView.h"
#include "framework/MessageBox.h"
#include "framework/qt/NativeWidgets.h"
#include "support/PrintedPdf.h"
#include "support/TempFolder.h"

namespace {

// A view that prints a range of pages and writes down each printing step,
// leaving the decision to go on to the base.
class PrintingView : public CScrollView {
  public:
    unsigned minPage = 1;
    unsigned maxPage = 3;
    std::string steps;
    Rect printableArea;
    int resolution = 0;

    bool OnPreparePrinting(PrintInfo& info) override {
        info.minPage = minPage;
        info.maxPage = maxPage;
        return DoPreparePrinting(info);
    }
    void OnBeginPrinting(PrintDevice&, PrintInfo&) override { steps += "begin "; }
    void OnPrepareDC(PrintDevice& dc, PrintInfo& info) override {
        CScrollView::OnPrepareDC(dc, info);
        steps += "prepare" + std::to_string(info.currentPage) + " ";
    }
    void OnPrint(PrintDevice& dc, PrintInfo& info) override {
        steps += "print" + std::to_string(info.currentPage) + " ";
        printableArea = dc.GetPrintableArea();
        resolution = dc.HorizontalResolution();
    }
    void OnEndPrinting(PrintDevice&, PrintInfo&) override { steps += "end"; }
};

class PrintJobTest : public testing::Test, protected ViewInFrame<PrintingView> {
  protected:
    PrintJobTest() {
        SetMessageBoxSink([this](const MessageBoxRequest& request) {
            messages.push_back(request);
            return IDOK;
        });
        CScrollView::SetPrintDialogSink([this](PrintInfo&, PrintSetup& setup) {
            setup.outputFile = output;
            return true;
        });
    }
    ~PrintJobTest() override {
        CScrollView::SetPrintDialogSink(nullptr);
        SetMessageBoxSink(nullptr);
    }

    TempFolder folder;
    std::string output = folder / "job.pdf";
    std::vector<MessageBoxRequest> messages;
};

struct JobCase {
    const char* name;
    unsigned minPage;
    unsigned maxPage;
    bool outputWritable;
    const char* steps;
    size_t sheets;
};

class PrintJobRunTest : public PrintJobTest, public testing::WithParamInterface<JobCase> {};

TEST_P(PrintJobRunTest, RunsTheStepsOfTheRangeASheetAPage) {
    const JobCase& job = GetParam();
    if (job.sheets > 0 && !PrintedPdf::ToolsInstalled())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: the sheets cannot be counted";
    if (!job.outputWritable) output = folder / "no such folder/job.pdf";
    view->minPage = job.minPage;
    view->maxPage = job.maxPage;

    view->OnFilePrint();

    EXPECT_EQ(view->steps, job.steps);
    if (job.outputWritable) {
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(PrintedPdf(output).Pages(10).size(), job.sheets);
        // The sheet in the printer's own pixels: a sheet of A4 or Letter less
        // its margins, at 1200 dots per inch.
        EXPECT_EQ(view->resolution, 1200);
        EXPECT_NEAR(view->printableArea.Width() / 1200.0, 8.0, 0.6);
        EXPECT_NEAR(view->printableArea.Height() / 1200.0, 11.0, 0.8);
    } else {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "The page could not be printed.");
        EXPECT_EQ(messages[0].caption, QCoreApplication::applicationName().toStdString());
        EXPECT_EQ(messages[0].type, MB_OK);
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}

// The base goes on through a range with a last page, and stops after page 1
// without one; a range that ends before it starts prints its first page.
INSTANTIATE_TEST_SUITE_P(
    Ranges, PrintJobRunTest,
    testing::Values(JobCase{"ThroughTheRange", 1, 3, true,
                            "begin prepare1 print1 prepare2 print2 prepare3 print3 end", 3},
                    JobCase{"FromALaterPage", 2, 3, true,
                            "begin prepare2 print2 prepare3 print3 end", 2},
                    JobCase{"WithoutALastPage", 1, PrintInfo::kNoMaximum, true,
                            "begin prepare1 print1 prepare2 end", 1},
                    JobCase{"EndingBeforeItStarts", 1, 0, true, "begin prepare1 print1 end", 1},
                    JobCase{"OnAPrinterThatCannotStart", 1, 3, false, "begin end", 0}),
    [](const testing::TestParamInfo<JobCase>& info) { return std::string(info.param.name); });

TEST_F(PrintJobTest, ACancelledDialogPrintsNothing) {
    CScrollView::SetPrintDialogSink([this](PrintInfo& info, PrintSetup& setup) {
        EXPECT_EQ(info.maxPage, 3u);
        setup.outputFile = output;
        return false;
    });
    view->OnFilePrint();
    EXPECT_EQ(view->steps, "");
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_TRUE(messages.empty());
}

// What the user is offered: the printers and a PDF file, copies and
// collation, but no choice of pages, since the job prints what the view
// decides. Escape cancels it.
TEST_F(PrintJobTest, TheDialogOffersCopiesAndAFileButNoChoiceOfPages) {
    CScrollView::SetPrintDialogSink(nullptr);
    bool printDialogShown = false;
    QWidget* parent = nullptr;
    bool offersFile = false;
    bool pageChoicesExist = false;
    std::string pageChoicesShown;
    bool copiesShown = false;
    bool collateShown = false;
    QTimer::singleShot(0, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QPrintDialog*>(shown);
        if (dialog != nullptr) {
            printDialogShown = true;
            parent = dialog->parentWidget();
            for (QComboBox* box : dialog->findChildren<QComboBox*>())
                offersFile = offersFile || box->findText("Print to File (PDF)") >= 0;
            // The lower half, where the toolkit keeps the page choices.
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->text() == "&Options >>") button->click();
            for (QRadioButton* radio : dialog->findChildren<QRadioButton*>()) {
                const QString text = radio->text();
                if (!text.contains("Page", Qt::CaseInsensitive) && text != "Print all" &&
                    !text.contains("Selection"))
                    continue;
                pageChoicesExist = true;
                if (radio->isVisible()) pageChoicesShown += text.toStdString() + "; ";
            }
            for (QSpinBox* box : dialog->findChildren<QSpinBox*>("copies"))
                copiesShown = box->isVisible();
            for (QWidget* box : dialog->findChildren<QWidget*>("collate"))
                collateShown = box->isVisible();
        }
        if (shown != nullptr) QTest::keyClick(shown, Qt::Key_Escape);
    });

    view->OnFilePrint();

    ASSERT_TRUE(printDialogShown);
    EXPECT_EQ(parent, NativeWidget(&frame));
    EXPECT_TRUE(offersFile);
    EXPECT_TRUE(pageChoicesExist) << "the toolkit's page choices were looked for where they are";
    EXPECT_EQ(pageChoicesShown, "");
    EXPECT_TRUE(copiesShown);
    EXPECT_TRUE(collateShown);
    EXPECT_EQ(view->steps, "") << "cancelled";
    EXPECT_TRUE(messages.empty());
}

}  // namespace
