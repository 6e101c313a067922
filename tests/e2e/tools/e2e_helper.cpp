// What the window checks need besides the X tools:
//   e2e_helper comic <path.cbz> <pages>         a comic of solid-colour pages
//   e2e_helper framed-comic <path.cbz> <pages>  the same, each page inside a
//                                               red frame, so a cut shows
//   e2e_helper pixel <x> <y>                    the screen's colour there, as rrggbb
//   e2e_helper page-fit <x> <y> <w> <h>         whether the framed page on the
//                                               screen's area x,y,w,h (the
//                                               window) is whole, centred, and
//                                               fitted to the view around it
//   e2e_helper page-fit-png <file> <x> <y> <w> <h>
//                                               the same, on that area of a
//                                               screenshot, for desktops whose
//                                               screen no X client can read
//   e2e_helper page-png <file> <x> <y> <w> <h>  whether the framed page on that
//                                               area is whole; prints where it
//                                               and the view around it lie and
//                                               the colour inside its frame
//   e2e_helper pixel-png <file> <x> <y>         a screenshot's colour there
//   e2e_helper crop-png <file> <x> <y> <w> <h> <out>
//                                               that area, grey and three times
//                                               as large, for text recognition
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

// Blue inside a red frame a fiftieth of the page's width thick; each page a
// deeper blue than the one before, so that a page turn shows.
constexpr int kFramedWidth = 600;
constexpr int kFramedHeight = 900;
constexpr int kFrameThickness = 12;

std::string FramedJpeg(int page) {
    const uint32_t blue = 0x70u + 0x28u * static_cast<uint32_t>(page % 3);
    return DrawnJpeg(kFramedWidth, kFramedHeight, [blue](int x, int y) -> uint32_t {
        const bool frame = x < kFrameThickness || y < kFrameThickness ||
                           x >= kFramedWidth - kFrameThickness ||
                           y >= kFramedHeight - kFrameThickness;
        return frame ? 0xE01010 : 0x102000 | blue;
    });
}

int MakeFramedComic(const std::string& path, int pages) {
    WriteComic(path, pages, [](int page) { return FramedJpeg(page); });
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
// Any framed page's blue, from the first page's to the third's.
bool IsPageBlue(QRgb colour) {
    return qRed(colour) < 60 && qGreen(colour) < 70 && qBlue(colour) > 80 && qBlue(colour) < 230;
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

// The framed page found from the middle of a window's picture, which a
// fitted page covers, and the view around it: the white area bounded by the
// bars, the scroll bar and the window's edges.
struct PageInView {
    QRect page;           // the page, its frame included
    QRect view;           // the white around it, up to the page where none shows
    QRgb colour;          // inside the frame, at the page's middle
    std::string problem;  // why no whole page was found; empty when one was
};

PageInView FindPage(const QImage& shot) {
    PageInView found{};
    QPoint middle = shot.rect().center();
    if (!IsPageBlue(shot.pixel(middle))) {
        found.problem = "no page in the window's middle";
        return found;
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
            char problem[96];
            std::snprintf(problem, sizeof problem,
                          "the page's %s edge is cut (%.0f%% of its frame shows)", side.side,
                          side.share * 100);
            found.problem = problem;
            return found;
        }
    QPoint centre = inside.center();
    found.colour = shot.pixel(centre);
    QRect& page = found.page;
    page.setLeft(RunEnd(shot, inside.left() - out, centre.y(), -1, 0, IsFrameRed));
    page.setRight(RunEnd(shot, inside.right() + out, centre.y(), 1, 0, IsFrameRed));
    page.setTop(RunEnd(shot, centre.x(), inside.top() - out, 0, -1, IsFrameRed));
    page.setBottom(RunEnd(shot, centre.x(), inside.bottom() + out, 0, 1, IsFrameRed));
    // The white beside the page where it is narrower than the view, else
    // above and below it.
    QRect& view = found.view;
    view.setLeft(RunEnd(shot, page.left(), centre.y(), -1, 0, IsWhite));
    view.setRight(RunEnd(shot, page.right(), centre.y(), 1, 0, IsWhite));
    bool besides = view.left() < page.left();
    int column = besides ? page.left() - 2 : centre.x();
    view.setTop(RunEnd(shot, column, besides ? centre.y() : page.top(), 0, -1, IsWhite));
    view.setBottom(RunEnd(shot, column, besides ? centre.y() : page.bottom(), 0, 1, IsWhite));
    return found;
}

// The framed page must lie whole inside the view (its red frame unbroken on
// all four sides), placed as a fitted page is, and fill it in width or in
// height. `shot` is the window's picture.
int CheckPageFit(const QImage& shot) {
    PageInView found = FindPage(shot);
    if (!found.problem.empty()) {
        std::printf("FAIL: %s\n", found.problem.c_str());
        return 1;
    }
    const QRect& page = found.page;
    const QRect& view = found.view;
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

QImage ScreenArea(int argc, char** argv, const QRect& area) {
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return QImage();
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The area of a screenshot file, or a null image (said why) when the file
// cannot be read or does not hold the whole area.
QImage ScreenshotArea(const char* file, const QRect& area) {
    QImage shot(QString::fromLocal8Bit(file));
    if (shot.isNull()) {
        std::printf("FAIL: the screenshot %s cannot be read\n", file);
        return shot;
    }
    if (!shot.rect().contains(area)) {
        std::printf("FAIL: the area %d %d %dx%d is not inside the %dx%d screenshot\n", area.x(),
                    area.y(), area.width(), area.height(), shot.width(), shot.height());
        return QImage();
    }
    return shot.copy(area).convertToFormat(QImage::Format_RGB32);
}

// Prints "page X Y W H view X Y W H colour RRGGBB", in the area's
// coordinates, for a check that holds the page to other rules than a fit
// (the zoom kept, full screen).
int PrintPage(const QImage& shot) {
    PageInView found = FindPage(shot);
    if (!found.problem.empty()) {
        std::printf("FAIL: %s\n", found.problem.c_str());
        return 1;
    }
    const QRect& page = found.page;
    const QRect& view = found.view;
    std::printf("page %d %d %d %d view %d %d %d %d colour %06x\n", page.x(), page.y(), page.width(),
                page.height(), view.x(), view.y(), view.width(), view.height(),
                found.colour & 0xFFFFFFu);
    return 0;
}

// Small text recognises far better grey and enlarged.
int WriteTextCrop(const QImage& area, const char* out) {
    QImage grey = area.convertToFormat(QImage::Format_Grayscale8)
                      .scaled(area.size() * 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return grey.save(QString::fromLocal8Bit(out), "PNG") ? 0 : 1;
}

QRect AreaArguments(char** argv) {
    return QRect(std::atoi(argv[0]), std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "comic" && argc == 4) return MakeComic(argv[2], std::atoi(argv[3]));
    if (command == "framed-comic" && argc == 4) return MakeFramedComic(argv[2], std::atoi(argv[3]));
    if (command == "page-fit" && argc == 6) {
        QImage shot = ScreenArea(argc, argv, AreaArguments(argv + 2));
        return shot.isNull() ? 2 : CheckPageFit(shot);
    }
    if ((command == "page-fit-png" || command == "page-png") && argc == 7) {
        QImage shot = ScreenshotArea(argv[2], AreaArguments(argv + 3));
        if (shot.isNull()) return 2;
        return command == "page-png" ? PrintPage(shot) : CheckPageFit(shot);
    }
    if (command == "pixel-png" && argc == 5) {
        QImage pixel = ScreenshotArea(argv[2], QRect(std::atoi(argv[3]), std::atoi(argv[4]), 1, 1));
        if (pixel.isNull()) return 2;
        std::printf("%06x\n", pixel.pixel(0, 0) & 0xFFFFFFu);
        return 0;
    }
    if (command == "crop-png" && argc == 8) {
        QImage area = ScreenshotArea(argv[2], AreaArguments(argv + 3));
        return area.isNull() ? 2 : WriteTextCrop(area, argv[7]);
    }
    if (command == "pixel" && argc == 4)
        return PrintPixel(argc, argv, std::atoi(argv[2]), std::atoi(argv[3]));
    std::fprintf(stderr,
                 "usage: e2e_helper comic|framed-comic <path> <pages> | pixel <x> <y> | "
                 "page-fit <x> <y> <w> <h> | page-fit-png|page-png <png> <x> <y> <w> <h> | "
                 "pixel-png <png> <x> <y> | crop-png <png> <x> <y> <w> <h> <out.png>\n");
    return 2;
}
