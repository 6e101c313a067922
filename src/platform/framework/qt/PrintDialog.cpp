#include "framework/PrintDialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <climits>

#include "framework/qt/NativeWidgets.h"

namespace {

// The system's print dialog without its choice of pages. A job prints what
// its view decides (the reader: the page on screen), so a range, a page set
// or "current page" would promise what the job does not do. Leaving the
// range out of the options is not enough: where the print system can pick
// pages itself, the toolkit shows the range group whenever the dialog is
// shown, so the group is hidden again each time, before anything is painted.
class PagelessPrintDialog : public QPrintDialog {
  public:
    using QPrintDialog::QPrintDialog;

    void setVisible(bool visible) override {
        QPrintDialog::setVisible(visible);
        if (!visible) return;
        // The toolkit's own name for the group of page choices.
        if (QWidget* pageChoice = findChild<QWidget*>("gbPrintRange")) pageChoice->hide();
    }
};

}  // namespace

bool RunPrintDialog(QPrinter& printer, unsigned firstPage, unsigned lastPage,
                    const CFrameWnd* owner) {
    PagelessPrintDialog dialog(&printer, NativeWidget(owner));
    // Copies, collation and printing to a file stay the user's choice.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    const int first = static_cast<int>(std::min<unsigned>(firstPage, INT_MAX));
    const int last = static_cast<int>(std::min<unsigned>(lastPage, INT_MAX));
    dialog.setMinMax(first, std::max(first, last));
    return dialog.exec() == QDialog::Accepted;
}
