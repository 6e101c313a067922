#pragma once

#include <array>
#include <string_view>

// The one kind of file the program registers for. Its desktop entry and icon
// carry the program's desktop name, which its windows give the desktop too.
// Its files' extension is strings::kComicExtension.
namespace comic_file_type {

constexpr std::string_view kDescription = "Comic File";
// The registered type first, then the older name some systems still give it.
constexpr std::array<std::string_view, 2> kMimeTypes = {"application/vnd.comicbook+zip",
                                                        "application/x-cbz"};

}  // namespace comic_file_type
