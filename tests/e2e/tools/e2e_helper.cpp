// What the window checks need besides the X tools:
//   e2e_helper comic <path.cbz> <pages>   a comic of solid-colour pages
//   e2e_helper pixel <x> <y>              the screen's colour there, as rrggbb
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/Fixtures.h"
#include "support/TempFolder.h"

namespace {

int MakeComic(const std::string& path, int pages) {
    TempFolder content;
    for (int page = 0; page < pages; ++page) {
        char name[16];
        std::snprintf(name, sizeof name, "%03d.jpg", page + 1);
        // Dark, distinct colours: none of them is the white around a page.
        const uint32_t rgb = 0x400000u * (1 + page % 3) + 0x2000u * (page % 5) + 0x60u;
        WriteJpeg(content / name, 600, 900, rgb);
    }
    PackZip(path, content.path());
    return 0;
}

int PrintPixel(int argc, char** argv, int x, int y) {
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 1;
    QImage image = screen->grabWindow(0, x, y, 1, 1).toImage();
    if (image.isNull()) return 1;
    std::printf("%06x\n", image.pixel(0, 0) & 0xFFFFFFu);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "comic" && argc == 4) return MakeComic(argv[2], std::atoi(argv[3]));
    if (command == "pixel" && argc == 4)
        return PrintPixel(argc, argv, std::atoi(argv[2]), std::atoi(argv[3]));
    std::fprintf(stderr, "usage: e2e_helper comic <path> <pages> | pixel <x> <y>\n");
    return 2;
}
