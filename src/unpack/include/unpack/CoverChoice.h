#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// One name from an archive's directory, as the archive stores it
// ("chapter 1/page01.jpg", "chapter 1/" for a folder).
struct ArchiveName {
    std::string path;
    // A symbolic link: the reader neither follows nor takes one.
    bool isLink = false;
    // Unpacks to an empty file, which is no page of the book.
    bool isEmpty = false;
};

// The index of the entry that would be page 1 once the archive is unpacked,
// by the page rule the reader collects its pages by (PageRule.h): depth
// first, each folder's book folders before its own page files, both in
// natural order. Nothing when the
// archive holds no page. Only the names are looked at, so the choice costs
// nothing for the pages after the first, and its memory is that of the
// names however deep their folders go.
std::optional<size_t> ChooseCover(const std::vector<ArchiveName>& names);
