#include "support/PictureBytes.h"

#include <turbojpeg.h>
#include <zlib.h>

#include <QBuffer>
#include <stdexcept>
#include <vector>

namespace {

std::string Compress(const unsigned char* pixels, int width, int pitch, int height, TJPF format,
                     TJSAMP subsampling, int flags = 0) {
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int failed = tjCompress2(handle, pixels, width, pitch, height, format, &jpeg, &size,
                                   subsampling, 95, flags);
    std::string bytes = failed ? std::string() : std::string(reinterpret_cast<char*>(jpeg), size);
    tjFree(jpeg);
    tjDestroy(handle);
    if (failed) throw std::runtime_error("tjCompress2 failed");
    return bytes;
}

unsigned ByteAt(const std::string& bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

size_t SegmentLength(const std::string& bytes, size_t marker) {
    return (ByteAt(bytes, marker + 2) << 8) | ByteAt(bytes, marker + 3);
}

// Where the first segment with this marker starts (at its 0xFF); npos if none
// comes before the scan.
size_t FindSegment(const std::string& jpeg, unsigned marker) {
    size_t at = 2;
    while (at + 4 <= jpeg.size() && ByteAt(jpeg, at) == 0xFF && ByteAt(jpeg, at + 1) != 0xDA) {
        if (ByteAt(jpeg, at + 1) == marker) return at;
        at += 2 + SegmentLength(jpeg, at);
    }
    return std::string::npos;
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
    return Compress(rgb32.constBits(), rgb32.width(), int(rgb32.bytesPerLine()), rgb32.height(),
                    TJPF_BGRX, TJSAMP_444);
}

std::string EncodeProgressiveJpeg(const QImage& image) {
    const QImage rgb32 = image.convertToFormat(QImage::Format_RGB32);
    return Compress(rgb32.constBits(), rgb32.width(), int(rgb32.bytesPerLine()), rgb32.height(),
                    TJPF_BGRX, TJSAMP_420, TJFLAG_PROGRESSIVE);
}

std::string WithLastScanRepeated(const std::string& jpeg, int times) {
    // Within entropy-coded data 0xFF 0xDA cannot occur: the last one starts
    // the last scan, which runs up to the end marker.
    const size_t lastScan = jpeg.rfind("\xFF\xDA");
    const size_t end = jpeg.size() - 2;
    if (lastScan == std::string::npos || jpeg.compare(end, 2, "\xFF\xD9") != 0)
        throw std::runtime_error("no scan, or no end marker");
    const std::string scan = jpeg.substr(lastScan, end - lastScan);
    std::string bytes = jpeg.substr(0, end);
    bytes.reserve(bytes.size() + scan.size() * size_t(times) + 2);
    for (int i = 0; i < times; ++i) bytes += scan;
    return bytes + "\xFF\xD9";
}

std::string EncodeGreyJpeg(int width, int height, uint8_t grey) {
    const std::vector<unsigned char> pixels(size_t(width) * height, grey);
    return Compress(pixels.data(), width, width, height, TJPF_GRAY, TJSAMP_GRAY);
}

std::string EncodeCmykJpeg(int width, int height, uint8_t c, uint8_t m, uint8_t y, uint8_t k) {
    std::vector<unsigned char> pixels;
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {c, m, y, k});
    return Compress(pixels.data(), width, width * 4, height, TJPF_CMYK, TJSAMP_444);
}

std::string WithJfifDensity(const std::string& jpeg, int units, int x, int y) {
    const std::string app0 = std::string("\xFF\xE0", 2) + BigEndian16(16) +
                             std::string("JFIF\0\x01\x01", 7) + static_cast<char>(units) +
                             BigEndian16(x) + BigEndian16(y) + std::string(2, '\0');
    return jpeg.substr(0, 2) + app0 + WithoutJfif(jpeg).substr(2);
}

std::string WithoutJfif(const std::string& jpeg) {
    std::string bytes = jpeg;
    const size_t app0 = FindSegment(bytes, 0xE0);
    if (app0 != std::string::npos) bytes.erase(app0, 2 + SegmentLength(bytes, app0));
    return bytes;
}

std::string WithClaimedSize(const std::string& jpeg, int width, int height) {
    std::string bytes = jpeg;
    size_t frame = FindSegment(bytes, 0xC0);
    if (frame == std::string::npos) frame = FindSegment(bytes, 0xC2);
    if (frame == std::string::npos) throw std::runtime_error("no frame header");
    // Length (2), precision (1), then height and width.
    bytes.replace(frame + 5, 2, BigEndian16(height));
    bytes.replace(frame + 7, 2, BigEndian16(width));
    return bytes;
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
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, Z_RLE) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    std::string compressed;
    std::vector<unsigned char> out(1 << 16);
    for (int y = 0; y < height; ++y) {
        stream.next_in = const_cast<Bytef*>(row.data());
        stream.avail_in = static_cast<uInt>(row.size());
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
    const size_t name = bytes.find(type);
    if (name == std::string::npos || name < 4) return bytes;
    const size_t length = (ByteAt(bytes, name - 4) << 24) | (ByteAt(bytes, name - 3) << 16) |
                          (ByteAt(bytes, name - 2) << 8) | ByteAt(bytes, name - 1);
    // Length field, type, data, CRC.
    bytes.erase(name - 4, 4 + 4 + length + 4);
    return bytes;
}
