#include "graphics/QtPictureDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <mutex>

#include "graphics/DecodingBudget.h"

namespace {

constexpr float kDefaultDpi = 96.0f;
constexpr double kInchesPerMetre = 0.0254;

// The reader refuses to allocate more than its allocation limit. Under our
// limits no picture it makes is larger than a page may be: a format wider
// than the page's 4 bytes a pixel needs the page's copy beside it within
// Image::kMaxDecodingBytes (16-bit RGBA: 8 of every 12 bytes, 512 MiB). So
// the reader's limit is set to that, as a safety net behind the check made
// from the header, for readers that cannot tell their size or format first.
void SetReaderAllocationLimit() {
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr int64_t kMegabyte = 1024 * 1024;
        QImageReader::setAllocationLimit(static_cast<int>(Image::kMaxPictureBytes / kMegabyte));
    });
}

// The widest format any of the toolkit's readers decodes into (16-bit RGBA),
// assumed for a reader that does not tell its format before reading.
constexpr int64_t kWidestPixelBytes = 8;

// What reading a picture of this size and format and turning it into the
// page holds at once: the reader's picture and, unless it already is the
// page's format, the page beside it.
bool Fits(QSize size, QImage::Format format) {
    const int64_t pixels = int64_t{size.width()} * size.height();
    const int64_t readerBytesPerPixel =
        format == QImage::Format_Invalid ? kWidestPixelBytes
                                         : (QImage::toPixelFormat(format).bitsPerPixel() + 7) / 8;
    const int64_t pageBytes = format == QImage::Format_RGB32 ? 0 : pixels * 4;
    return FitsDecodingBudget(pixels, pixels * readerBytesPerPixel + pageBytes);
}

// JPEG is decoded by TurboJPEG, which keeps the scan limits; the toolkit's
// own JPEG reader must never see one.
bool IsJpeg(const QByteArray& format) {
    return format == "jpeg" || format == "jpg";
}

QByteArray WrapWithoutCopy(std::string_view bytes) {
    return QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A QImage's density is the toolkit's default (from the screen) unless the
// file set one, so a density equal to that default counts as none given.
float ToDpi(int dotsPerMetre, int defaultDotsPerMetre) {
    if (dotsPerMetre <= 0 || dotsPerMetre == defaultDotsPerMetre) return kDefaultDpi;
    return static_cast<float>(dotsPerMetre * kInchesPerMetre);
}

// Pages are shown on white, so transparent parts become white: premultiplied
// colour over white is the colour plus the white the pixel lets through
// (255 - alpha). Done in the page's own buffer, converted in place where the
// toolkit can (from 8-bit ARGB), so that no third copy of the page is made.
QImage ToOpaqueRgb32(QImage image) {
    if (!image.hasAlphaChannel()) return std::move(image).convertToFormat(QImage::Format_RGB32);
    QImage page = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (page.isNull()) return page;
    for (int y = 0; y < page.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(page.scanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            const QRgb pixel = row[x];
            const int through = 255 - qAlpha(pixel);
            row[x] =
                qRgb(std::min(255, qRed(pixel) + through), std::min(255, qGreen(pixel) + through),
                     std::min(255, qBlue(pixel) + through));
        }
    }
    page.reinterpretAsFormat(QImage::Format_RGB32);
    return page;
}

}  // namespace

bool QtPictureDecoder::Recognises(std::string_view start) {
    QByteArray data = WrapWithoutCopy(start);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return !QImageReader::imageFormat(&buffer).isEmpty();
}

bool QtPictureDecoder::Decode(std::string_view bytes, Image::Picture& picture) {
    SetReaderAllocationLimit();
    QByteArray data = WrapWithoutCopy(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);

    if (IsJpeg(reader.format())) return false;
    // The header decides, before the picture is allocated; what the reader
    // made is checked again before the page's copy is.
    const QSize size = reader.size();
    if (size.isValid() && !Fits(size, reader.imageFormat())) return false;
    const int frames = reader.imageCount();

    QImage image = reader.read();
    if (image.isNull() || !Fits(image.size(), image.format())) return false;
    const float horizontalDpi =
        ToDpi(image.dotsPerMeterX(), QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX());
    const float verticalDpi =
        ToDpi(image.dotsPerMeterY(), QImage(1, 1, QImage::Format_RGB32).dotsPerMeterY());
    QImage pixels = ToOpaqueRgb32(std::move(image));
    if (pixels.isNull()) return false;

    picture.pageSize = PictureSize{pixels.width(), pixels.height()};
    picture.pixels = std::move(pixels);
    picture.horizontalDpi = horizontalDpi;
    picture.verticalDpi = verticalDpi;
    picture.frameCount = frames > 0 ? static_cast<unsigned>(frames) : 1;
    return true;
}
