/*
 * Builds comics by writing each page's bytes into a temporary folder, one page at a time, then
 * packing that folder with PackZip. The solid-colour form turns each SolidPage into a JPEG inside
 * the page callback.
 */
#include "support/ComicFile.h"

#include <cstdio>
#include <filesystem>

#include "support/FileBytes.h"
#include "support/JpegEncoder.h"
#include "support/PackedZip.h"
#include "support/TempFolder.h"

std::string WriteComic(const std::string& archive, int pageCount,
                       const std::function<std::string(int index)>& page) {
    TempFolder content;
    for (int index = 0; index < pageCount; ++index) {
        char name[32];
        // Index 0 becomes page001.jpg; past 999 the number grows to four digits.
        std::snprintf(name, sizeof name, "page%03d.jpg", index + 1);
        WriteFileBytes(content / name, page(index));
    }
    // 7-Zip runs inside the pages' folder: a relative name would land there.
    return PackZip(std::filesystem::absolute(archive).string(), content.path());
}

std::string WriteComic(const std::string& archive, const std::vector<SolidPage>& pages) {
    return WriteComic(archive, static_cast<int>(pages.size()), [&](int index) {
        const SolidPage& page = pages[static_cast<size_t>(index)];
        return SolidJpeg(page.width, page.height, page.rgb);
    });
}

std::vector<SolidPage> SolidPages(int count, int width, int height,
                                  const std::vector<uint32_t>& colours) {
    std::vector<SolidPage> pages;
    // Colours repeat in turn: 5 pages and 2 colours give colours 0, 1, 0, 1, 0.
    for (int index = 0; index < count; ++index)
        pages.push_back({width, height, colours[static_cast<size_t>(index) % colours.size()]});
    return pages;
}
