// The view's part of printing: the print dialog and the loop that runs a job
// through the view's printing steps.
#include <QFile>
#include <algorithm>

#include "framework/CScrollView.h"
#include "framework/MessageBox.h"
#include "framework/PrintDialog.h"
#include "framework/qt/JobPrinter.h"

namespace {

constexpr const char* kPrintFailed = "The page could not be printed.";

CScrollView::PrintDialogSink& PrintSink() {
    static CScrollView::PrintDialogSink sink;
    return sink;
}

// A range whose last page comes before its first (a document that could not
// count its pages) is taken as its first page alone: the user has asked for
// the job, so it prints something rather than nothing.
unsigned LastPage(const PrintInfo& info) {
    return std::max(info.minPage, info.maxPage);
}

}  // namespace

CScrollView::PrintDialogSink CScrollView::SetPrintDialogSink(PrintDialogSink sink) {
    PrintDialogSink previous = std::move(PrintSink());
    PrintSink() = std::move(sink);
    return previous;
}

bool CScrollView::DoPreparePrinting(PrintInfo& info) {
    auto printer = std::make_unique<PrintInfo::Printer>();
    if (PrintSink()) {
        PrintSetup setup;
        if (!PrintSink()(info, setup)) return false;
        if (!setup.outputFile.empty()) {
            printer->device.setOutputFormat(QPrinter::PdfFormat);
            printer->device.setOutputFileName(QFile::decodeName(setup.outputFile.c_str()));
        }
    } else if (!RunPrintDialog(printer->device, info.minPage, LastPage(info), GetParentFrame())) {
        return false;
    }
    info.printer = std::move(printer);
    return true;
}

void CScrollView::OnPrepareDC(PrintDevice&, PrintInfo& info) {
    info.continuePrinting = info.maxPage != PrintInfo::kNoMaximum || info.currentPage == 1;
}

void CScrollView::OnFilePrint() {
    PrintInfo info;
    if (!OnPreparePrinting(info) || info.printer == nullptr) return;
    PrintDevice dc(*info.printer);
    OnBeginPrinting(dc, info);
    bool printed = dc.IsPrinting();
    // Counted wider than a page number, so that no range can wrap it around.
    for (unsigned long long page = info.minPage; printed && page <= LastPage(info); ++page) {
        info.currentPage = static_cast<unsigned>(page);
        OnPrepareDC(dc, info);
        if (!info.continuePrinting) break;
        if (page != info.minPage) printed = dc.NewSheet();
        if (printed) OnPrint(dc, info);
    }
    OnEndPrinting(dc, info);
    // Ending the job is what writes the file or hands it to the printer.
    printed = dc.End() && printed;
    if (!printed) ShowMessageBox(GetParentFrame(), kPrintFailed, MB_OK);
}
