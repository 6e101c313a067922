#pragma once

#include <memory>

// What a print job knows while it is prepared and run: the page range the
// print dialog offers (pages count from 1), the page being printed, whether
// the job goes on, and the printer the dialog chose.
struct PrintInfo {
    // The value of maxPage that means "no last page".
    static constexpr unsigned kNoMaximum = 0xFFFF;

    PrintInfo();
    ~PrintInfo();
    PrintInfo(const PrintInfo&) = delete;
    PrintInfo& operator=(const PrintInfo&) = delete;

    unsigned minPage = 1;
    unsigned maxPage = kNoMaximum;
    unsigned currentPage = 1;
    // Decided by OnPrepareDC before each page: false ends the job there.
    bool continuePrinting = true;

    // The printer of an accepted print dialog, kept for the job; none before
    // the dialog was accepted. Only the platform layer looks inside.
    struct Printer;
    std::unique_ptr<Printer> printer;
};
