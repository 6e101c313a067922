#pragma once

#include <string>

class RandomAccessFile;

// Why a comic got no cover picture.
enum class CoverOutcome {
    Made,
    NotAnArchive,   // unreadable, no zip this reader knows, or too many entries
    NoPage,         // no entry the reader would take as a page
    PageUnreadable  // page 1 cannot be unpacked or decoded within the limits
};

// What a comic's cover came to: the PNG's bytes when `outcome` is Made.
struct CoverThumbnail {
    CoverOutcome outcome = CoverOutcome::NotAnArchive;
    std::string png;
};

// The comic's page 1, as the reader would show it first, as a PNG whose
// longer side is `longSide` pixels (the page's own size when smaller). Reads
// the archive's directory and the one page's entry, so the cost does not grow
// with the book: every other page is left unread.
CoverThumbnail MakeCoverThumbnail(const RandomAccessFile& archive, int longSide);
