#pragma once

#include <string_view>

// The program's own texts, shown to the user as they stand.
namespace strings {

constexpr const char* kAppName = "Panelvue";
constexpr const char* kDesktopFileName = "panelvue";
// The maker's settings key, which keeps the main window's placement.
constexpr const char* kMakerSettingsPath = "Software\\Marrowdale";
// The value under the maker's key that keeps the main window's placement.
constexpr const char* kPlacementValue = "MAIN_WP";
// The page the close-time library shows, and the name it shows it under.
constexpr const char16_t* kAdvertUrl = u"http://ads.example.com/ads/panelvue/ads.php";
constexpr const char16_t* kAdvertAppName = u"Panelvue";
// The maker's web address, shown as a link in the status bar.
constexpr const char* kMakerWebAddress = "https://www.example.com/panelvue";

// The About box's lines.
constexpr const char* kVersionLine = "Panelvue, Version 1.0";
constexpr const char* kCopyrightLine = "Copyright \u00A9 2026 Marrowdale";

// The ending of the name of the one kind of file the program opens.
constexpr std::string_view kComicExtension = ".cbz";

constexpr const char* kOpenTitle = "Open";
constexpr const char* kComicFilter = "Comic Files (*.cbz)";
constexpr const char* kComicPattern = "*.cbz";

constexpr const char* kInvalidFile = "Please input valid file (*.cbz)";

// The texts that name the comics' files name them by that ending: the
// pattern is "*" and the ending, and each text ends in the pattern in brackets.
namespace comic_texts {
constexpr bool EndsInPatternInBrackets(std::string_view text) {
    const std::string_view pattern = kComicPattern;
    const std::string_view bracketed = text.substr(0, text.size() - 1);
    return text.ends_with(')') && bracketed.ends_with(pattern) &&
           bracketed.substr(0, bracketed.size() - pattern.size()).ends_with('(');
}
static_assert(kComicPattern[0] == '*' &&
              std::string_view(kComicPattern).substr(1) == kComicExtension);
static_assert(EndsInPatternInBrackets(kComicFilter));
static_assert(EndsInPatternInBrackets(kInvalidFile));
}  // namespace comic_texts

constexpr const char* kCouldNotLoad = "Could not load the image file.";
// Shown after the pages that could be unpacked, when the extractor failed
// part of the way (a damaged or cut-off archive, a full disk).
constexpr const char* kSomePagesNotUnpacked =
    "Some pages could not be unpacked. The comic file may be damaged or incomplete, "
    "or the disk may be full.";
// Shown instead of opening a comic whose pages would not fit on the disk:
// the space it needs (what it unpacks to, and the part of the disk the
// reader always leaves free) and the free space, in MB.
constexpr const char* kNotEnoughDiskSpaceFormat =
    "There is not enough free disk space to open this comic. It needs %llu MB; %llu MB are "
    "free.";

// The status bar's page text: first page's width and height, page number, page count.
constexpr const char* kStatusFormat = "Image Size (%d*%d)      %d/%d Pages";

// What a screen reader says the view shows, never drawn: the comic's file
// name, page number and page count; or that no comic is open.
constexpr const char* kViewPageFormat = "%s, page %d of %d";
constexpr const char* kViewWithoutComic = "No comic open";

}  // namespace strings
