#include "graphics/JpegStructure.h"

#include <algorithm>

namespace {

constexpr unsigned kStartOfImage = 0xD8;
constexpr unsigned kEndOfImage = 0xD9;
constexpr unsigned kStartOfScan = 0xDA;
constexpr unsigned kTemporary = 0x01;

// Metadata before the frame (EXIF, an ICC profile in pieces, ...) takes at
// most this much; a file without a frame within it gives no picture anyway.
constexpr size_t kMaxBytesBeforeData = size_t{16} << 20;
// More than any coding of a sample can take over all scans: a 16-bit code and
// 11 bits of value per coefficient, every 0xFF doubled, refinement bits on
// top. A file without an end marker is read no further than its frame's
// samples times this (and the metadata before them), so that a page followed
// by a long run of anything is never walked, nor decoded, to its end.
constexpr int64_t kMaxCodedBytesPerSample = 16;

constexpr int kBlockSize = 8;
constexpr int kCoefficientsPerBlock = 64;
constexpr int kBytesPerCoefficient = 2;

unsigned Byte(std::string_view bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

unsigned BigEndian16(std::string_view bytes, size_t at) {
    return (Byte(bytes, at) << 8) | Byte(bytes, at + 1);
}

// Frame headers are SOF0..SOF15 less DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameHeader(unsigned marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool IsProgressiveFrame(unsigned marker) {
    return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

// Markers without a length: restart markers and TEM.
bool StandsAlone(unsigned marker) {
    return (marker >= 0xD0 && marker <= 0xD7) || marker == kTemporary;
}

// Where the next marker's code byte is, searching from `at` as the decoder
// does: bytes up to a 0xFF are skipped, then any 0xFF fill bytes; a 0x00
// after them is a data byte (stuffing), not a marker. This reads through
// entropy-coded data as the decoder does too, so scans need no mode of their
// own: their RSTn markers stand alone and are passed over. Returns `limit`
// when there is no marker before it.
size_t NextMarker(std::string_view bytes, size_t at, size_t limit) {
    while (at < limit) {
        while (at < limit && Byte(bytes, at) != 0xFF) ++at;
        while (at < limit && Byte(bytes, at) == 0xFF) ++at;
        if (at < limit && Byte(bytes, at) != 0x00) return at;
        ++at;
    }
    return limit;
}

int64_t DivideRoundingUp(int64_t value, int64_t divisor) {
    return (value + divisor - 1) / divisor;
}

}  // namespace

JpegStructure JpegStructure::Read(std::string_view jpeg) {
    JpegStructure structure;
    if (jpeg.size() < 2 || Byte(jpeg, 0) != 0xFF || Byte(jpeg, 1) != kStartOfImage)
        return structure;
    size_t limit = std::min(jpeg.size(), kMaxBytesBeforeData);
    size_t at = 2;
    for (;;) {
        const size_t code = NextMarker(jpeg, at, limit);
        structure.end_ = limit;
        if (code == limit) return structure;
        const unsigned marker = Byte(jpeg, code);
        at = code + 1;
        if (marker == kEndOfImage || marker == kStartOfImage) {
            structure.end_ = at;
            return structure;
        }
        if (StandsAlone(marker)) continue;
        if (at + 2 > limit) return structure;
        const size_t length = BigEndian16(jpeg, at);
        if (length < 2 || at + length > limit) return structure;
        const std::string_view body = jpeg.substr(at + 2, length - 2);
        at += length;

        if (IsFrameHeader(marker)) {
            if (structure.hasFrame_) {
                structure.secondFrame_ = true;
            } else if (structure.ReadFrame(body)) {
                structure.progressive_ = IsProgressiveFrame(marker);
                const int64_t samples = structure.FrameBlocks() * kCoefficientsPerBlock;
                const int64_t dataLimit =
                    int64_t{kMaxBytesBeforeData} +
                    std::min<int64_t>(samples, INT64_MAX / 32) * kMaxCodedBytesPerSample;
                limit = static_cast<size_t>(
                    std::min<int64_t>(static_cast<int64_t>(jpeg.size()), dataLimit));
            }
        } else if (marker == kStartOfScan && structure.ReadScan(body)) {
            ++structure.scans_;
        }
    }
}

bool JpegStructure::ReadFrame(std::string_view body) {
    // Precision, height, width, component count, then three bytes a component.
    if (body.size() < 6) return false;
    const unsigned count = Byte(body, 5);
    if (count == 0 || body.size() < 6 + 3 * size_t{count}) return false;
    std::vector<Component> components;
    for (unsigned i = 0; i < count; ++i) {
        const unsigned sampling = Byte(body, 6 + 3 * i + 1);
        const Component component{static_cast<int>(Byte(body, 6 + 3 * i)),
                                  static_cast<int>(sampling >> 4),
                                  static_cast<int>(sampling & 0x0F)};
        // The decoder refuses sampling factors outside 1..4.
        if (component.horizontalSampling < 1 || component.horizontalSampling > 4 ||
            component.verticalSampling < 1 || component.verticalSampling > 4)
            return false;
        components.push_back(component);
    }
    hasFrame_ = true;
    height_ = static_cast<int>(BigEndian16(body, 1));
    width_ = static_cast<int>(BigEndian16(body, 3));
    components_ = std::move(components);
    return true;
}

bool JpegStructure::ReadScan(std::string_view body) {
    // Component count, two bytes a component, then three of spectral range
    // and successive approximation.
    if (body.empty()) return false;
    const unsigned count = Byte(body, 0);
    if (body.size() < 1 + 2 * size_t{count} + 3) return false;
    if (count < components_.size()) partialScan_ = true;
    for (unsigned i = 0; i < count; ++i) {
        const int id = static_cast<int>(Byte(body, 1 + 2 * i));
        const auto component = std::find_if(components_.begin(), components_.end(),
                                            [id](const Component& c) { return c.id == id; });
        if (component != components_.end())
            scannedBlocks_ += BlocksAcross(*component) * BlocksDown(*component);
    }
    return true;
}

int64_t JpegStructure::BlocksAcross(const Component& component) const {
    int largest = 1;
    for (const Component& c : components_) largest = std::max(largest, c.horizontalSampling);
    return DivideRoundingUp(int64_t{width_} * component.horizontalSampling,
                            int64_t{largest} * kBlockSize);
}

int64_t JpegStructure::BlocksDown(const Component& component) const {
    int largest = 1;
    for (const Component& c : components_) largest = std::max(largest, c.verticalSampling);
    return DivideRoundingUp(int64_t{height_} * component.verticalSampling,
                            int64_t{largest} * kBlockSize);
}

int64_t JpegStructure::FrameBlocks() const {
    int64_t blocks = 0;
    for (const Component& c : components_) blocks += BlocksAcross(c) * BlocksDown(c);
    return blocks;
}

int64_t JpegStructure::CoefficientBytes() const {
    int64_t bytes = 0;
    for (const Component& c : components_) {
        const int64_t across = DivideRoundingUp(BlocksAcross(c), c.horizontalSampling);
        const int64_t down = DivideRoundingUp(BlocksDown(c), c.verticalSampling);
        bytes += across * c.horizontalSampling * down * c.verticalSampling * kCoefficientsPerBlock *
                 kBytesPerCoefficient;
    }
    return bytes;
}
