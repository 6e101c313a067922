#pragma once

// Inside the platform layer only: the system's print dialog.

class CFrameWnd;
class QPrinter;

// Shows the print dialog for `printer` over `owner`, offering pages
// firstPage..lastPage; true when the user chose to print, the printer then
// set up as chosen.
bool RunPrintDialog(QPrinter& printer, unsigned firstPage, unsigned lastPage,
                    const CFrameWnd* owner);
