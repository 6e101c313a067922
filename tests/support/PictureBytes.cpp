/*
 * Builds picture bytes in memory for tests: JPEGs through the shared TurboJPEG encoder in several
 * colour forms, PNGs through Qt, and a PNG assembled chunk by chunk with zlib for sizes too large
 * to hold decoded. The big-endian helpers and PngChunk lay out the PNG framing, and
 * WithoutPngChunk removes one chunk by reading its length back.
 */
#include "support/PictureBytes.h"

#include <zlib.h>

#include <QBuffer>
#include <stdexcept>
#include <vector>

#include "support/JpegEncoder.h"

namespace {

unsigned ByteAt(const std::string& bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

std::string BigEndian16(int value) {
    return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

std::string BigEndian32(uint32_t value) {
    return BigEndian16(static_cast<int>(value >> 16)) +
           BigEndian16(static_cast<int>(value & 0xFFFF));
}

// Length, type, data and the CRC of type and data.
std::string PngChunk(const std::string& type, const std::string& data) {
    const std::string typed = type + data;
    // The CRC covers the type and data but not the length, seeded with crc32's initial value.
    const uLong crc =
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(typed.data()), typed.size());
    return BigEndian32(static_cast<uint32_t>(data.size())) + typed +
           BigEndian32(static_cast<uint32_t>(crc));
}

}  // namespace

QImage SolidImage(int width, int height, uint32_t rgb) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(rgb));
    return image;
}

std::string EncodeJpeg(const QImage& image) {
    const QImage rgb32 = image.convertToFormat(QImage::Format_RGB32);
    // On a little-endian machine, Format_RGB32 pixels lie in memory as blue, green, red, padding,
    // hence Bgrx; bytesPerLine is passed because Qt may pad rows.
    return EncodeJpegPixels(rgb32.constBits(), rgb32.width(), rgb32.height(),
                            int(rgb32.bytesPerLine()), PixelLayout::Bgrx);
}

std::string EncodeProgressiveJpeg(const QImage& image) {
    const QImage rgb32 = image.convertToFormat(QImage::Format_RGB32);
    return EncodeJpegPixels(rgb32.constBits(), rgb32.width(), rgb32.height(),
                            int(rgb32.bytesPerLine()), PixelLayout::Bgrx,
                            {.detail = ColourDetail::Halved, .progressive = true});
}

std::string EncodeGreyJpeg(int width, int height, uint8_t grey) {
    const std::vector<unsigned char> pixels(size_t(width) * height, grey);
    return EncodeJpegPixels(pixels.data(), width, height, 0, PixelLayout::Grey,
                            {.detail = ColourDetail::Grey});
}

std::string EncodeCmykJpeg(int width, int height, uint8_t c, uint8_t m, uint8_t y, uint8_t k) {
    std::vector<unsigned char> pixels;
    // Four bytes a pixel, C, M, Y and K in turn, packed with no row padding.
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {c, m, y, k});
    return EncodeJpegPixels(pixels.data(), width, height, 0, PixelLayout::Cmyk);
}

std::string EncodePng(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG", 80)) throw std::runtime_error("PNG encoding failed");
    return data.toStdString();
}

std::string EncodeBlankRgba64Png(int width, int height) {
    // Bit depth 16, colour type 6 (RGBA), deflate, adaptive filtering, not interlaced.
    const std::string header = BigEndian32(uint32_t(width)) + BigEndian32(uint32_t(height)) +
                               std::string("\x10\x06\x00\x00\x00", 5);
    // Each row is its filter type (0, none) and 8 bytes a pixel: all zero.
    const std::vector<unsigned char> row(1 + size_t(width) * 8, 0);
    z_stream stream{};
    // Window bits 15, memory level 9 and the run-length strategy suit the long runs of zero bytes
    // in every row.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, Z_RLE) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    std::string compressed;
    // Example: width 14000 gives rows of 1 + 14000 * 8 = 112001 bytes, fed one after another from
    // the same buffer.
    std::vector<unsigned char> out(1 << 16);
    for (int y = 0; y < height; ++y) {
        stream.next_in = const_cast<Bytef*>(row.data());
        stream.avail_in = static_cast<uInt>(row.size());
        // Only the last row finishes the stream; earlier rows let zlib hold output back.
        const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            compressed.append(reinterpret_cast<char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) +
           PngChunk("IDAT", compressed) + PngChunk("IEND", "");
}

std::string WithoutPngChunk(const std::string& png, const std::string& type) {
    std::string bytes = png;
    // The first match of the type name is taken; name < 4 keeps the read of the length field in
    // range.
    const size_t name = bytes.find(type);
    if (name == std::string::npos || name < 4) return bytes;
    const size_t length = (ByteAt(bytes, name - 4) << 24) | (ByteAt(bytes, name - 3) << 16) |
                          (ByteAt(bytes, name - 2) << 8) | ByteAt(bytes, name - 1);
    // Length field, type, data, CRC.
    bytes.erase(name - 4, 4 + 4 + length + 4);
    return bytes;
}
