#pragma once

#include <cstdint>
#include <string>

class CScrollView;

// What the properties window tells about one file.
struct FileFacts {
    bool exists = false;
    std::string name;    // the file name, as the file system holds it
    std::string folder;  // the folder it lies in
    int64_t sizeBytes = 0;
    int64_t modifiedSeconds = 0;  // since the epoch
    // The picture's pixel size and resolution in dots per inch; 0 when the
    // file holds no picture.
    int width = 0;
    int height = 0;
    float horizontalDpi = 0.0f;
    float verticalDpi = 0.0f;
};

FileFacts ReadFileFacts(const std::string& path);

// A small read-only window with the file's facts over the view's window. It
// stays open beside the reader until the user closes it.
void ShowFileProperties(const CScrollView* owner, const std::string& path);
