#pragma once

#include <string_view>

// Which of a comic's files are its pages, and the order they are shown in.
// The reader collects its pages from the unpacked folder by these rules and
// the thumbnailer chooses a cover from the archive's names by them, so the
// cover a file manager shows is the page the reader opens on.

// True when the part of the name after its last "." is "jpg" or "jpeg" in any
// mix of ASCII letter case. A name without "." is not a page, nor is a Mac's
// metadata file beside a picture ("._page1.jpg").
bool IsPageName(std::string_view name);

// True for a folder whose pages belong to the book. Folders starting with "."
// are tool or system folders (".git", ".thumbnails"), and "__MACOSX" holds the
// metadata a Mac adds to archives: none of them is part of the book.
bool IsBookFolder(std::string_view name);

// One entry of a folder, as the order looks at it.
struct ListedName {
    std::string_view name;
    bool isFolder = false;
};

// Whether `a` is taken before `b` among the entries of one folder: its
// subfolders come before its own files, each in natural order (NaturalOrder.h),
// and a subfolder's pages are all taken where the subfolder stands.
bool TakenBefore(const ListedName& a, const ListedName& b);
