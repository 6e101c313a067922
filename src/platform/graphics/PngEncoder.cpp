#include "graphics/PngEncoder.h"

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
constexpr uint8_t kRgbColour = 2;
constexpr uint8_t kSubFilter = 1;

void PutBig32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift);
}

void PutChunk(std::string& out, std::string_view type, std::string_view body) {
    PutBig32(out, static_cast<uint32_t>(body.size()));
    const size_t typeAt = out.size();
    out.append(type).append(body);
    const auto* checked = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    PutBig32(out, static_cast<uint32_t>(
                      crc32(crc32(0, nullptr, 0), checked, static_cast<uInt>(4 + body.size()))));
}

// Each row as RGB after its filter byte. The Sub filter (each byte less the
// one a pixel before) turns the smooth runs of a shrunk page into small
// numbers that the fastest compression level still packs well.
std::string FilteredRows(const PixelBuffer& picture) {
    const size_t rowBytes = 1 + size_t(picture.Width()) * 3;
    std::string rows(rowBytes * picture.Height(), '\0');
    for (int y = 0; y < picture.Height(); ++y) {
        auto* out = reinterpret_cast<uint8_t*>(rows.data() + y * rowBytes);
        *out++ = kSubFilter;
        const uint32_t* pixel = picture.Row(y);
        uint8_t left[3] = {0, 0, 0};
        for (int x = 0; x < picture.Width(); ++x) {
            const uint8_t rgb[3] = {uint8_t(pixel[x] >> 16), uint8_t(pixel[x] >> 8),
                                    uint8_t(pixel[x])};
            for (int c = 0; c < 3; ++c) {
                *out++ = static_cast<uint8_t>(rgb[c] - left[c]);
                left[c] = rgb[c];
            }
        }
    }
    return rows;
}

// Run-length matches at the fastest level: a filtered picture's redundancy
// is mostly runs of equal differences, and this finds them in a third of the
// time a full match search takes, for a file a little larger.
std::optional<std::string> Deflate(std::string_view bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, MAX_WBITS, 8, Z_RLE) != Z_OK)
        return std::nullopt;
    std::string packed(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const bool whole = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (!whole) return std::nullopt;
    return packed;
}

}  // namespace

std::string PngEncoder::Encode(const PixelBuffer& picture) {
    if (picture.IsEmpty()) return {};
    const std::string rows = FilteredRows(picture);
    std::optional<std::string> packed = Deflate(rows);
    if (!packed) return {};

    std::string header;
    PutBig32(header, static_cast<uint32_t>(picture.Width()));
    PutBig32(header, static_cast<uint32_t>(picture.Height()));
    header += static_cast<char>(8);  // bits a channel
    header += static_cast<char>(kRgbColour);
    header.append(3, '\0');  // deflate, adaptive filters, not interlaced

    std::string png(kSignature);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", *packed);
    PutChunk(png, "IEND", {});
    return png;
}
