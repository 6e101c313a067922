#include "unpack/ZipEntryReader.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

#include "system/RandomAccessFile.h"

namespace {

constexpr uint32_t kLocalHeaderSignature = 0x04034b50;
constexpr size_t kLocalHeaderSize = 30;
// Pages are already compressed: only a bomb unpacks to a hundred times its
// packed size. Below the floor even such a ratio is harmless.
constexpr uint64_t kBombRatio = 100;
constexpr uint64_t kBombFloor = uint64_t{1} << 20;

uint64_t Little(std::string_view bytes, size_t at, size_t width) {
    uint64_t value = 0;
    for (size_t i = width; i-- > 0;) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// Where the entry's data begins, past its local header.
std::optional<uint64_t> DataStart(const RandomAccessFile& archive, const ZipEntry& entry) {
    std::optional<std::string> header = archive.ReadAt(entry.localHeaderAt, kLocalHeaderSize);
    if (!header || Little(*header, 0, 4) != kLocalHeaderSignature) return std::nullopt;
    return entry.localHeaderAt + kLocalHeaderSize + Little(*header, 26, 2) + Little(*header, 28, 2);
}

// Inflates raw deflate data into exactly `size` bytes; the data must end
// there, neither earlier nor later.
std::optional<std::string> Inflate(std::string_view packed, size_t size) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
    std::string bytes(size, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
    stream.avail_out = static_cast<uInt>(size);
    // With the whole input at once, the stream must end just as the output
    // is full: data that would run on past the declared size stops short of
    // its end marker instead, and is refused.
    const bool ended = inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.avail_out == 0;
    inflateEnd(&stream);
    if (!ended) return std::nullopt;
    return bytes;
}

}  // namespace

std::optional<std::string> ReadZipEntry(const RandomAccessFile& archive, const ZipEntry& entry,
                                        uint64_t maxBytes) {
    if (entry.IsEncrypted() || entry.unpackedSize > maxBytes || entry.unpackedSize > UINT_MAX ||
        entry.packedSize > UINT_MAX)
        return std::nullopt;
    if (entry.unpackedSize > std::max(entry.packedSize * kBombRatio, kBombFloor))
        return std::nullopt;
    std::optional<uint64_t> start = DataStart(archive, entry);
    if (!start) return std::nullopt;

    std::optional<std::string> bytes;
    if (entry.method == ZipEntry::kStored) {
        if (entry.packedSize != entry.unpackedSize) return std::nullopt;
        bytes = archive.ReadAt(*start, entry.unpackedSize);
    } else if (entry.method == ZipEntry::kDeflated) {
        // Deflate adds a few bytes a block to data it cannot shrink; more
        // than that is no honest entry of this size.
        if (entry.packedSize > entry.unpackedSize + entry.unpackedSize / 100 + 1024)
            return std::nullopt;
        std::optional<std::string> packed = archive.ReadAt(*start, entry.packedSize);
        if (packed) bytes = Inflate(*packed, entry.unpackedSize);
    }
    if (!bytes) return std::nullopt;
    const uLong sum = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes->data()),
                            static_cast<uInt>(bytes->size()));
    if (sum != entry.crc32) return std::nullopt;
    return bytes;
}
