#pragma once

#include <QImage>
#include <string>
#include <vector>

// A PDF file that a print job wrote, read back with poppler's command-line
// tools (poppler-utils).
class PrintedPdf {
  public:
    // False when the tools cannot be run; tests that read PDF files then skip.
    static bool ToolsInstalled();

    explicit PrintedPdf(std::string path) : path_(std::move(path)) {}

    // Every page drawn at `dpi` dots per inch, in order; none when the file
    // is missing or no PDF.
    std::vector<QImage> Pages(int dpi) const;

    // The pixel size of every picture the file embeds, in the file's order.
    struct PictureSize {
        int width, height;
        bool operator==(const PictureSize&) const = default;
    };
    std::vector<PictureSize> Pictures() const;

  private:
    std::string path_;
};
