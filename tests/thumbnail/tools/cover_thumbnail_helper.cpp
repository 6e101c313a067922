// What the thumbnail checks need to make and read:
//   cover_thumbnail_helper comic <out.cbz>
//       a comic whose cover (01.jpg, 300x450) is red on its left half and
//       blue on its right, and whose page 2 (02.jpg) is green; page 2 comes
//       first in the archive, so that a thumbnailer taking the archive's first
//       entry shows green
//   cover_thumbnail_helper check <thumbnail.png> <longer side> [<uri>]
//       whether a PNG shows that cover, upright and unmirrored, its longer
//       side the one given; with a URI, whether the PNG names it as its
//       source (Thumb::URI), as a cached thumbnail does
// Prints what it found; exits 1 when the thumbnail is not the cover.
#include <QImage>
#include <QString>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "support/Colours.h"
#include "support/JpegEncoder.h"
#include "support/RawZip.h"

namespace {

constexpr int kCoverWidth = 300;
constexpr int kCoverHeight = 450;
constexpr uint32_t kCoverLeft = 0xD02020;
constexpr uint32_t kCoverRight = 0x2030D0;
constexpr uint32_t kLaterPage = 0x20C040;
// Shrinking blends only near the halves' seam; the points looked at lie a
// quarter of the width away from it. JPEG keeps a flat colour near its value.
constexpr int kColourTolerance = 40;

// A JPEG of `width`x`height` whose left half is `left` and right half `right` (0xRRGGBB).
std::string SplitJpeg(int width, int height, uint32_t left, uint32_t right) {
    return DrawnJpeg(width, height, [&](int x, int) { return x < width / 2 ? left : right; });
}

int MakeComic(const std::string& path) {
    WriteRawZip(path, {
                          {"02.jpg", SplitJpeg(kCoverWidth, kCoverHeight, kLaterPage, kLaterPage)},
                          {"01.jpg", SplitJpeg(kCoverWidth, kCoverHeight, kCoverLeft, kCoverRight)},
                      });
    return 0;
}

std::string Hex(QRgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "%06x", colour & 0xFFFFFFu);
    return text;
}

int CheckThumbnail(const std::string& path, int longerSide, const std::string& uri) {
    QImage thumbnail;
    if (!thumbnail.load(QString::fromStdString(path), "PNG")) {
        std::printf("FAIL: %s is no PNG that can be read\n", path.c_str());
        return 1;
    }
    thumbnail = thumbnail.convertToFormat(QImage::Format_RGB32);
    const int width = thumbnail.width();
    const int height = thumbnail.height();
    int failures = 0;
    // The cover's 2:3, its longer side (the height) shrunk to the size asked for.
    const double expectedWidth = static_cast<double>(longerSide) * kCoverWidth / kCoverHeight;
    if (height != longerSide || std::abs(width - expectedWidth) > 1.0) {
        std::printf("FAIL: the thumbnail is %dx%d, not the cover's shape at %.0fx%d\n", width,
                    height, expectedWidth, longerSide);
        ++failures;
    }
    // Each half at a quarter and three quarters of its height: a flip or a
    // turn, a swap of red and blue, or another page shows in one of them.
    struct Point {
        const char* where;
        double x, y;
        uint32_t expected;
    };
    const Point points[] = {
        {"upper left", 0.25, 0.25, kCoverLeft},
        {"lower left", 0.25, 0.75, kCoverLeft},
        {"upper right", 0.75, 0.25, kCoverRight},
        {"lower right", 0.75, 0.75, kCoverRight},
    };
    std::string seen;
    for (const Point& point : points) {
        const QRgb colour =
            thumbnail.pixel(static_cast<int>(point.x * width), static_cast<int>(point.y * height));
        seen += std::string(seen.empty() ? "" : ", ") + point.where + " " + Hex(colour);
        if (!NearColour(colour, point.expected, kColourTolerance)) {
            std::printf(
                "FAIL: the thumbnail's %s is %s, not the cover's %06x%s\n", point.where,
                Hex(colour).c_str(), point.expected,
                NearColour(colour, kLaterPage, kColourTolerance) ? " (it shows page 2)" : "");
            ++failures;
        }
    }
    if (!uri.empty()) {
        const std::string named = thumbnail.text("Thumb::URI").toStdString();
        if (named != uri) {
            std::printf("FAIL: the thumbnail names '%s' as its source, not %s\n", named.c_str(),
                        uri.c_str());
            ++failures;
        }
    }
    if (failures > 0) return 1;
    std::printf("ok: %dx%d, the cover: %s\n", width, height, seen.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "comic" && argc == 3) return MakeComic(argv[2]);
        if (command == "check" && (argc == 4 || argc == 5))
            return CheckThumbnail(argv[2], std::atoi(argv[3]), argc == 5 ? argv[4] : "");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
    std::fprintf(stderr,
                 "usage: %s comic <out.cbz> | check <thumbnail.png> <longer side> [<uri>]\n",
                 argv[0]);
    return 2;
}
