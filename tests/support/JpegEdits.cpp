/*
 * Rewrites the bytes of an encoded JPEG to build files an encoder would not write: extra scans, a
 * replaced or removed JFIF header, or a frame header claiming another size. Segments are walked
 * marker by marker from just after the start-of-image marker, using each segment's big-endian
 * length, and the walk stops at the first start-of-scan. WithJfifDensity strips any APP0 through
 * WithoutJfif before adding its own, so the result carries one.
 */
#include "support/JpegEdits.h"

#include <stdexcept>

namespace {

unsigned ByteAt(const std::string& bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

// The two bytes after the marker give the segment's length, counting themselves but not the
// marker, which is why callers step over or erase 2 more bytes.
size_t SegmentLength(const std::string& bytes, size_t marker) {
    return (ByteAt(bytes, marker + 2) << 8) | ByteAt(bytes, marker + 3);
}

// Where the first segment with this marker starts (at its 0xFF); npos if none
// comes before the scan.
size_t FindSegment(const std::string& jpeg, unsigned marker) {
    // Offset 2 skips the start-of-image marker; the loop ends on a byte that is not a marker, on
    // the scan, or when fewer than four bytes remain for a marker and length.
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

}  // namespace

std::string WithLastScanRepeated(const std::string& jpeg, int times) {
    // Within entropy-coded data 0xFF 0xDA cannot occur: the last one starts
    // the last scan, which runs up to the end marker.
    const size_t lastScan = jpeg.rfind("\xFF\xDA");
    // Example: for a 1000-byte file whose last scan starts at 700, the scan is bytes 700 to 997,
    // and times 2 gives 998 + 2 * 298 + 2 = 1596 bytes.
    const size_t end = jpeg.size() - 2;
    if (lastScan == std::string::npos || jpeg.compare(end, 2, "\xFF\xD9") != 0)
        throw std::runtime_error("no scan, or no end marker");
    const std::string scan = jpeg.substr(lastScan, end - lastScan);
    std::string bytes = jpeg.substr(0, end);
    bytes.reserve(bytes.size() + scan.size() * size_t(times) + 2);
    for (int i = 0; i < times; ++i) bytes += scan;
    return bytes + "\xFF\xD9";
}

std::string WithJfifDensity(const std::string& jpeg, int units, int x, int y) {
    // The length 16 covers itself, "JFIF" with its zero, two version bytes, the units byte, both
    // densities and the two zero thumbnail dimensions; the new segment goes right after the start
    // marker.
    const std::string app0 = std::string("\xFF\xE0", 2) + BigEndian16(16) +
                             std::string("JFIF\0\x01\x01", 7) + static_cast<char>(units) +
                             BigEndian16(x) + BigEndian16(y) + std::string(2, '\0');
    return jpeg.substr(0, 2) + app0 + WithoutJfif(jpeg).substr(2);
}

std::string WithoutJfif(const std::string& jpeg) {
    std::string bytes = jpeg;
    const size_t app0 = FindSegment(bytes, 0xE0);
    // Erases the marker plus the length-counted bytes, e.g. 2 + 16 = 18 for a header like the one
    // WithJfifDensity writes.
    if (app0 != std::string::npos) bytes.erase(app0, 2 + SegmentLength(bytes, app0));
    return bytes;
}

std::string WithClaimedSize(const std::string& jpeg, int width, int height) {
    std::string bytes = jpeg;
    // Only baseline (0xC0) and progressive (0xC2) frames are looked for, baseline first; the first
    // one found before the scan is changed.
    size_t frame = FindSegment(bytes, 0xC0);
    if (frame == std::string::npos) frame = FindSegment(bytes, 0xC2);
    if (frame == std::string::npos) throw std::runtime_error("no frame header");
    // Length (2), precision (1), then height and width.
    bytes.replace(frame + 5, 2, BigEndian16(height));
    bytes.replace(frame + 7, 2, BigEndian16(width));
    return bytes;
}
