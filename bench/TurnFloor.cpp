/*
 * Times the cheapest possible page turn, using the program's own area averaging. DecodePage reads
 * the whole JPEG file and decodes it with TurboJPEG into an RGB32 image, at full size or at a
 * reduced size picked by SmallestCoveringDecode. OneTurnMs times the decode, the shrink and a
 * centred draw into one page-area image that every run reuses. MedianTurnMs does one uncounted
 * warm-up run and then reports the median. ScaledTurnFloorMs first decodes the page once, untimed,
 * to learn its size.
 */
#include "TurnFloor.h"

#include <turbojpeg.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "BenchSupport.h"
#include "graphics/AreaAverageScaler.h"
#include "graphics/DecoderReductions.h"

namespace {

// Read and decoded as a page turn must: from the file, into 32-bit pixels;
// with a size `shown`, at the smallest of the decoder's halvings that covers it.
QImage DecodePage(const std::string& path, QSize shown = QSize()) {
    std::ifstream in(path, std::ios::binary);
    // An unreadable file gives an empty buffer, so the header read fails, pixels stays null and
    // the throw below reports it.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    tjhandle handle = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    QImage pixels;
    if (tjDecompressHeader3(handle, bytes.data(), bytes.size(), &width, &height, &subsampling,
                            &colourspace) == 0) {
        PictureSize decoded{width, height};
        // With no size given, the page is decoded at full size; both TurnFloorMs and the size
        // probe in ScaledTurnFloorMs take this path.
        if (!shown.isEmpty())
            decoded = SmallestCoveringDecode(decoded, PictureSize{shown.width(), shown.height()},
                                             DecoderReductions::Halvings);
        pixels = QImage(decoded.width, decoded.height, QImage::Format_RGB32);
        // The row pitch comes from bytesPerLine because QImage rows can be padded. TJPF_BGRX
        // matches Format_RGB32's byte order in memory on little-endian machines.
        if (tjDecompress2(handle, bytes.data(), bytes.size(), pixels.bits(), decoded.width,
                          static_cast<int>(pixels.bytesPerLine()), decoded.height, TJPF_BGRX,
                          0) != 0)
            pixels = QImage();
    }
    tjDestroy(handle);
    if (pixels.isNull()) throw std::runtime_error("cannot decode " + path);
    return pixels;
}

double OneTurnMs(const std::string& path, QImage& pageArea, QSize shown) {
    const double start = NowMs();
    const QImage page = DecodePage(path, shown);
    // Area averaging only shrinks; the bench's pages are larger than the area.
    const QSize fitted = FittedSize(page.size(), pageArea.size()).boundedTo(page.size());
    const QImage shrunk = AreaAverageScaler(page, fitted.width(), fitted.height()).Scaled();
    QPainter painter(&pageArea);
    painter.drawImage(
        QPoint((pageArea.width() - fitted.width()) / 2, (pageArea.height() - fitted.height()) / 2),
        shrunk);
    // Ending the painter inside the timed span counts the drawing's cost.
    painter.end();
    return NowMs() - start;
}

double MedianTurnMs(const std::string& jpegPath, QSize area, QSize shown, int repetitions) {
    QImage pageArea(area, QImage::Format_RGB32);
    pageArea.fill(Qt::white);
    // The warm-up brings the file into the cache and the code and buffers into use.
    OneTurnMs(jpegPath, pageArea, shown);
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) times.push_back(OneTurnMs(jpegPath, pageArea, shown));
    return Median(times);
}

}  // namespace

double TurnFloorMs(const std::string& jpegPath, int repetitions) {
    return MedianTurnMs(jpegPath, kReaderPageArea, QSize(), repetitions);
}

double ScaledTurnFloorMs(const std::string& jpegPath, QSize area, int repetitions) {
    // For a 1800x2700 page in 960x700 the shown size is 467x700. A quarter decode (450x675) no
    // longer covers it, so each timed turn decodes at half size (900x1350).
    return MedianTurnMs(jpegPath, area, FittedSize(DecodePage(jpegPath).size(), area), repetitions);
}

QSize FittedSize(QSize page, QSize area) {
    // The smaller ratio makes both sides fit. The max with 1 keeps a very thin page from getting a
    // zero side.
    const double scale = std::min(static_cast<double>(area.width()) / page.width(),
                                  static_cast<double>(area.height()) / page.height());
    return {std::max(1, static_cast<int>(std::lround(page.width() * scale))),
            std::max(1, static_cast<int>(std::lround(page.height() * scale)))};
}
