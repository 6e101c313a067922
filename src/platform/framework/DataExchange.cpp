/*
 * Moves one string between a variable and a dialog control, in the direction given by
 * saveAndValidate.
 */
#include "framework/DataExchange.h"

#include "framework/CDialogEx.h"

void DDX_Text(DataExchange& exchange, int controlId, std::string& value) {
    // Once a binding fails, the rest are skipped, so UpdateData sees a single failure for the
    // whole exchange.
    if (exchange.failed || exchange.dialog == nullptr) {
        exchange.failed = true;
        return;
    }
    bool found = exchange.saveAndValidate ? exchange.dialog->GetDlgItemText(controlId, value)
                                          : exchange.dialog->SetDlgItemText(controlId, value);
    if (!found) exchange.failed = true;
}
