#include "support/PrintedPdf.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "support/EntryNames.h"
#include "support/FileBytes.h"
#include "support/ShellCommand.h"
#include "support/TempFolder.h"

bool PrintedPdf::ToolsInstalled() {
    return RunShell("command -v pdftoppm >/dev/null && command -v pdfimages >/dev/null") == 0;
}

std::vector<QImage> PrintedPdf::Pages(int dpi) const {
    TempFolder out;
    std::vector<QImage> pages;
    if (RunShell("pdftoppm -r " + std::to_string(dpi) + " -png " + ShellQuote(path_) + " " +
                 ShellQuote(out / "page") + " 2>/dev/null") != 0)
        return pages;
    // pdftoppm numbers the files with as many digits as the last page needs,
    // so their names sort in page order.
    for (const std::string& name : EntryNamesBelow(out.path()))
        pages.emplace_back(QString::fromStdString(out / name));
    return pages;
}

std::vector<PrintedPdf::PictureSize> PrintedPdf::Pictures() const {
    TempFolder out;
    std::vector<PictureSize> pictures;
    const std::string list = out / "list.txt";
    if (RunShell("pdfimages -list " + ShellQuote(path_) + " >" + ShellQuote(list) +
                 " 2>/dev/null") != 0)
        return pictures;
    // Two heading lines, then one line a picture: page, number, type, width, height, ...
    std::istringstream lines(ReadFileBytes(list));
    std::string line;
    for (int skipped = 0; skipped < 2 && std::getline(lines, line); ++skipped) {
    }
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string page, number, type;
        PictureSize size{};
        if (fields >> page >> number >> type >> size.width >> size.height) pictures.push_back(size);
    }
    return pictures;
}
