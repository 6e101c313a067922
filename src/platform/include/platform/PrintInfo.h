#pragma once

// What a print job knows while it is prepared and run: the page range the
// print dialog offers (pages count from 1) and the page being printed.
struct PrintInfo {
    // The value of maxPage that means "no last page".
    static constexpr unsigned kNoMaximum = 0xFFFF;

    unsigned minPage = 1;
    unsigned maxPage = kNoMaximum;
    unsigned currentPage = 1;
};
