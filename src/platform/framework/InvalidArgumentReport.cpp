/*
 * Shows the invalid-argument message, which is taken from the exception type itself. It also turns
 * that exception, when raised inside a handler, into such a report.
 */
#include "framework/InvalidArgumentReport.h"

#include "framework/MessageBox.h"
#include "system/InvalidArgument.h"

void ReportInvalidArgument(const CFrameWnd* owner) {
    ShowMessageBox(owner, InvalidArgumentError().what(), MB_ICONSTOP);
}

void RunReportingInvalidArgument(const CFrameWnd* owner, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const InvalidArgumentError&) {
        ReportInvalidArgument(owner);
    }
}
