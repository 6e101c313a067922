// What the window checks need besides the X tools:
//   e2e_helper comic <path.cbz> <pages>         a comic of solid-colour pages
//   e2e_helper framed-comic <path.cbz> <pages>  the same, each page inside a
//                                               red frame, so a cut shows
//   e2e_helper pixel <x> <y>                    the screen's colour there, as rrggbb
//   e2e_helper page-fit <x> <y> <w> <h>         whether the framed page on the
//                                               screen's area x,y,w,h (the
//                                               window) is whole, centred, and
//                                               fitted to the view around it
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/ComicFile.h"
#include "support/JpegEncoder.h"

namespace {

int MakeComic(const std::string& path, int pages) {
    // Dark, distinct colours: none of them is the white around a page.
    WriteComic(path, pages, [](int page) {
        return SolidJpeg(600, 900, 0x400000u * (1 + page % 3) + 0x2000u * (page % 5) + 0x60u);
    });
    return 0;
}

// Dark blue inside a red frame a fiftieth of the page's width thick.
constexpr int kFramedWidth = 600;
constexpr int kFramedHeight = 900;
constexpr int kFrameThickness = 12;

std::string FramedJpeg() {
    return DrawnJpeg(kFramedWidth, kFramedHeight, [](int x, int y) -> uint32_t {
        const bool frame = x < kFrameThickness || y < kFrameThickness ||
                           x >= kFramedWidth - kFrameThickness ||
                           y >= kFramedHeight - kFrameThickness;
        return frame ? 0xE01010 : 0x102070;
    });
}

int MakeFramedComic(const std::string& path, int pages) {
    const std::string page = FramedJpeg();
    WriteComic(path, pages, [&](int) { return page; });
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

bool IsFrameRed(QRgb colour) {
    return qRed(colour) > 150 && qGreen(colour) < 100 && qBlue(colour) < 100;
}
bool IsPageBlue(QRgb colour) {
    return qRed(colour) < 60 && qGreen(colour) < 70 && qBlue(colour) > 70 && qBlue(colour) < 160;
}
bool IsWhite(QRgb colour) {
    return qRed(colour) > 240 && qGreen(colour) > 240 && qBlue(colour) > 240;
}

// How far a colour goes from (x, y) in steps of (dx, dy): the coordinate
// along the walk of the last point of that colour.
int RunEnd(const QImage& shot, int x, int y, int dx, int dy, bool (*same)(QRgb)) {
    while (shot.rect().contains(x + dx, y + dy) && same(shot.pixel(x + dx, y + dy))) {
        x += dx;
        y += dy;
    }
    return dx != 0 ? x : y;
}

// The share of `count` points from `from` on in steps of `step` that are red.
double RedShare(const QImage& shot, QPoint from, QPoint step, int count) {
    int red = 0;
    for (int i = 0; i < count; ++i) {
        QPoint point = from + step * i;
        red += shot.rect().contains(point) && IsFrameRed(shot.pixel(point)) ? 1 : 0;
    }
    return count > 0 ? static_cast<double>(red) / count : 0;
}

// The framed page must lie whole inside the view (its red frame unbroken on
// all four sides), placed as a fitted page is, and fill it in width or in
// height: the
// view being the white area around the page, bounded by the bars, the scroll
// bar and the window's edges. The page is found from the window's middle,
// which a fitted page covers.
int CheckPageFit(int argc, char** argv, const QRect& window) {
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 2;
    QImage shot = screen->grabWindow(0, window.x(), window.y(), window.width(), window.height())
                      .toImage()
                      .convertToFormat(QImage::Format_RGB32);
    QPoint middle = shot.rect().center();
    if (!IsPageBlue(shot.pixel(middle))) {
        std::printf("FAIL: no page in the window's middle\n");
        return 1;
    }
    QRect inside;
    inside.setLeft(RunEnd(shot, middle.x(), middle.y(), -1, 0, IsPageBlue));
    inside.setRight(RunEnd(shot, middle.x(), middle.y(), 1, 0, IsPageBlue));
    inside.setTop(RunEnd(shot, middle.x(), middle.y(), 0, -1, IsPageBlue));
    inside.setBottom(RunEnd(shot, middle.x(), middle.y(), 0, 1, IsPageBlue));
    // Just outside the inside, a few points clear of the blend at its edge.
    const int out = 3;
    const struct {
        const char* side;
        double share;
    } sides[] = {
        {"top", RedShare(shot, inside.topLeft() - QPoint(0, out), QPoint(1, 0), inside.width())},
        {"bottom",
         RedShare(shot, inside.bottomLeft() + QPoint(0, out), QPoint(1, 0), inside.width())},
        {"left", RedShare(shot, inside.topLeft() - QPoint(out, 0), QPoint(0, 1), inside.height())},
        {"right",
         RedShare(shot, inside.topRight() + QPoint(out, 0), QPoint(0, 1), inside.height())},
    };
    for (const auto& side : sides)
        if (side.share < 0.95) {
            std::printf("FAIL: the page's %s edge is cut (%.0f%% of its frame shows)\n", side.side,
                        side.share * 100);
            return 1;
        }
    QPoint centre = inside.center();
    QRect page;
    page.setLeft(RunEnd(shot, inside.left() - out, centre.y(), -1, 0, IsFrameRed));
    page.setRight(RunEnd(shot, inside.right() + out, centre.y(), 1, 0, IsFrameRed));
    page.setTop(RunEnd(shot, centre.x(), inside.top() - out, 0, -1, IsFrameRed));
    page.setBottom(RunEnd(shot, centre.x(), inside.bottom() + out, 0, 1, IsFrameRed));
    // The white beside the page where it is narrower than the view, else
    // above and below it.
    QRect view;
    view.setLeft(RunEnd(shot, page.left(), centre.y(), -1, 0, IsWhite));
    view.setRight(RunEnd(shot, page.right(), centre.y(), 1, 0, IsWhite));
    bool besides = view.left() < page.left();
    int column = besides ? page.left() - 2 : centre.x();
    view.setTop(RunEnd(shot, column, besides ? centre.y() : page.top(), 0, -1, IsWhite));
    view.setBottom(RunEnd(shot, column, besides ? centre.y() : page.bottom(), 0, 1, IsWhite));
    std::printf("page %d %d %dx%d in view %d %d %dx%d\n", page.x(), page.y(), page.width(),
                page.height(), view.x(), view.y(), view.width(), view.height());
    if (view.top() == 0 || view.bottom() == shot.height() - 1) {
        std::printf("FAIL: the view reaches the window's top or bottom: no bars around it\n");
        return 1;
    }
    const int slack = 1;
    bool fillsWidth = page.width() >= view.width() - slack;
    bool fillsHeight = page.height() >= view.height() - slack;
    if (!fillsWidth && !fillsHeight) {
        std::printf("FAIL: the page is not fitted to the view\n");
        return 1;
    }
    // A fitted page sits at the view's top, and in the middle of the
    // window's width: the view is as wide as the window, its vertical bar
    // included, and the page was centred before that bar was shown.
    int horizontal = page.left() - (shot.width() - 1 - page.right());
    if (page.top() - view.top() > slack || std::abs(horizontal) > slack) {
        std::printf("FAIL: the page is not at the view's top and in the window's middle\n");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "comic" && argc == 4) return MakeComic(argv[2], std::atoi(argv[3]));
    if (command == "framed-comic" && argc == 4) return MakeFramedComic(argv[2], std::atoi(argv[3]));
    if (command == "page-fit" && argc == 6)
        return CheckPageFit(
            argc, argv,
            QRect(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])));
    if (command == "pixel" && argc == 4)
        return PrintPixel(argc, argv, std::atoi(argv[2]), std::atoi(argv[3]));
    std::fprintf(stderr,
                 "usage: e2e_helper comic|framed-comic <path> <pages> | pixel <x> <y> | "
                 "page-fit <x> <y> <w> <h>\n");
    return 2;
}
