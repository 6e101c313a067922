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

namespace {

// Read and decoded as a page turn must: from the file, into 32-bit pixels.
QImage DecodePage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    tjhandle handle = tjInitDecompress();
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    QImage pixels;
    if (tjDecompressHeader3(handle, bytes.data(), bytes.size(), &width, &height, &subsampling,
                            &colourspace) == 0) {
        pixels = QImage(width, height, QImage::Format_RGB32);
        if (tjDecompress2(handle, bytes.data(), bytes.size(), pixels.bits(), width,
                          static_cast<int>(pixels.bytesPerLine()), height, TJPF_BGRX, 0) != 0)
            pixels = QImage();
    }
    tjDestroy(handle);
    if (pixels.isNull()) throw std::runtime_error("cannot decode " + path);
    return pixels;
}

double OneTurnMs(const std::string& path, QImage& pageArea) {
    const double start = NowMs();
    const QImage page = DecodePage(path);
    // Area averaging only shrinks; the bench's pages are larger than the area.
    const QSize fitted = FittedSize(page.size(), pageArea.size()).boundedTo(page.size());
    const QImage shrunk = AreaAverageScaler(page, fitted.width(), fitted.height()).Scaled();
    QPainter painter(&pageArea);
    painter.drawImage(
        QPoint((pageArea.width() - fitted.width()) / 2, (pageArea.height() - fitted.height()) / 2),
        shrunk);
    painter.end();
    return NowMs() - start;
}

}  // namespace

QSize FittedSize(QSize page, QSize area) {
    const double scale = std::min(static_cast<double>(area.width()) / page.width(),
                                  static_cast<double>(area.height()) / page.height());
    return {std::max(1, static_cast<int>(std::lround(page.width() * scale))),
            std::max(1, static_cast<int>(std::lround(page.height() * scale)))};
}

double TurnFloorMs(const std::string& jpegPath, int repetitions) {
    QImage pageArea(kReaderPageArea, QImage::Format_RGB32);
    pageArea.fill(Qt::white);
    OneTurnMs(jpegPath, pageArea);
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) times.push_back(OneTurnMs(jpegPath, pageArea));
    return Median(times);
}
