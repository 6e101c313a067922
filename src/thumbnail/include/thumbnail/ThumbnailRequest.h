#pragma once

#include <optional>
#include <string>
#include <vector>

// What a file manager asks of the thumbnailer on its command line:
//   panelvue-thumbnailer -s SIZE INPUT OUTPUT
// INPUT a path or a file:// URI (the .thumbnailer file's %i or %u), OUTPUT
// the PNG to write (%o).
struct ThumbnailRequest {
    static constexpr int kMaxSize = 4096;

    int size = 0;
    std::string input;  // a path, URIs already turned into one
    std::string output;

    // Nothing for a command line that asks anything else (the reason in
    // `error` when given), a size outside 1..kMaxSize, or a URI that names
    // no local file.
    static std::optional<ThumbnailRequest> Parse(const std::vector<std::string>& arguments,
                                                 std::string* error);
};
