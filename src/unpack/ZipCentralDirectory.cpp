/*
 * Finds a zip archive's central directory from the end record in the file's last 22 + 65535 bytes,
 * or from the zip64 locator and record when that end record's values are saturated. It then reads
 * the directory bytes lying just before the end record, and the gap between that place and the
 * recorded offset becomes the shift. WalkCentralDirectory parses each 46-byte entry record with
 * its name, extra data and comment, and hands each entry to the caller.
 */
#include "ZipCentralDirectory.h"

#include <algorithm>

#include "system/RandomAccessFile.h"

namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kZip64EndSignature = 0x06064b50;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr uint32_t kDirectoryEntrySignature = 0x02014b50;
constexpr uint16_t kZip64ExtraId = 0x0001;
constexpr uint64_t kSaturated32 = 0xFFFFFFFF;
constexpr unsigned kUnixHost = 3;
constexpr uint32_t kFileTypeMask = 0170000;
constexpr uint32_t kSymbolicLinkType = 0120000;

constexpr size_t kEndRecordSize = 22;
constexpr size_t kZip64LocatorSize = 20;
constexpr size_t kZip64EndSize = 56;
constexpr size_t kDirectoryEntrySize = 46;
constexpr size_t kMaxCommentSize = 0xFFFF;

// Reads `width` bytes at `at` as a little-endian number, the last byte going in first at the top:
// bytes 50 4B give 0x4B50. Nothing checks the bounds, so callers keep at + width within the bytes.
uint64_t Little(std::string_view bytes, size_t at, size_t width) {
    uint64_t value = 0;
    for (size_t i = width; i-- > 0;) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// Where the directory lies and how many entries it has, from the end records.
struct DirectoryPlace {
    uint64_t entries = 0;
    uint64_t size = 0;
    uint64_t recordedAt = 0;   // the directory's offset as the archive records it
    uint64_t endRecordAt = 0;  // where the directory's own end record begins
};

// The last end record whose comment reaches exactly to the end of the file.
std::optional<size_t> FindEndRecord(std::string_view tail) {
    if (tail.size() < kEndRecordSize) return std::nullopt;
    // Scans backwards from the last place a 22-byte record fits, so the last match wins. Requiring
    // the comment length at offset 20 to reach exactly the end rejects signature bytes that merely
    // appear inside a comment: with a 30-byte tail and an 8-byte comment, only a record at 0
    // passes, since 0 + 22 + 8 = 30.
    for (size_t at = tail.size() - kEndRecordSize + 1; at-- > 0;) {
        if (Little(tail, at, 4) != kEndSignature) continue;
        if (at + kEndRecordSize + Little(tail, at + 20, 2) == tail.size()) return at;
    }
    return std::nullopt;
}

std::optional<DirectoryPlace> ReadZip64Place(const RandomAccessFile& archive, uint64_t endAt) {
    if (endAt < kZip64LocatorSize) return std::nullopt;
    std::optional<std::string> locator =
        archive.ReadAt(endAt - kZip64LocatorSize, kZip64LocatorSize);
    if (!locator || Little(*locator, 0, 4) != kZip64LocatorSignature) return std::nullopt;
    if (Little(*locator, 16, 4) > 1) return std::nullopt;  // split over several disks
    const uint64_t recordAt = Little(*locator, 8, 8);
    std::optional<std::string> record = archive.ReadAt(recordAt, kZip64EndSize);
    if (!record || Little(*record, 0, 4) != kZip64EndSignature) return std::nullopt;
    // The zip64 end record holds the total entries, the directory size and the directory offset at
    // 32, 40 and 48. Its own position stands in as the end record's, since the directory lies just
    // before it.
    return DirectoryPlace{Little(*record, 32, 8), Little(*record, 40, 8), Little(*record, 48, 8),
                          recordAt};
}

std::optional<DirectoryPlace> ReadPlace(const RandomAccessFile& archive) {
    const uint64_t tailSize = std::min<uint64_t>(archive.Size(), kEndRecordSize + kMaxCommentSize);
    std::optional<std::string> tail = archive.ReadAt(archive.Size() - tailSize, tailSize);
    if (!tail) return std::nullopt;
    std::optional<size_t> at = FindEndRecord(*tail);
    if (!at) return std::nullopt;
    const std::string_view end = std::string_view(*tail).substr(*at);
    const uint64_t endAt = archive.Size() - tailSize + *at;
    // Offsets 4 and 6 hold two disk numbers. They must agree unless the first is saturated at
    // 0xFFFF, which leaves the question to the zip64 records.
    if (Little(end, 4, 2) != Little(end, 6, 2) && Little(end, 4, 2) != 0xFFFF)
        return std::nullopt;  // split over several disks
    DirectoryPlace place{Little(end, 10, 2), Little(end, 12, 4), Little(end, 16, 4), endAt};
    // Any one saturated field sends all three to the zip64 records, and without those records the
    // archive is refused.
    if (place.entries == 0xFFFF || place.size == kSaturated32 || place.recordedAt == kSaturated32)
        return ReadZip64Place(archive, endAt);
    return place;
}

// Replaces the saturated 32-bit values of an entry by those of its zip64
// extra field, which holds them in this order. False when one is missing.
bool ReadZip64Values(std::string_view extra, uint64_t* const (&values)[3]) {
    // Walks the extra data's fields, each a 2-byte id and a 2-byte length before its data, and a
    // field running past the end stops the walk. Only the saturated values are read, 8 bytes each
    // in the fixed order: when only the offset is saturated, it comes from the field's first 8
    // bytes.
    for (size_t at = 0; at + 4 <= extra.size();) {
        const uint64_t id = Little(extra, at, 2);
        const size_t length = Little(extra, at + 2, 2);
        if (at + 4 + length > extra.size()) break;
        if (id == kZip64ExtraId) {
            size_t read = 0;
            for (uint64_t* value : values) {
                if (*value != kSaturated32) continue;
                if (read + 8 > length) return false;
                *value = Little(extra, at + 4 + read, 8);
                read += 8;
            }
            return true;
        }
        at += 4 + length;
    }
    return std::none_of(std::begin(values), std::end(values),
                        [](const uint64_t* value) { return *value == kSaturated32; });
}

}  // namespace

std::optional<ZipCentralDirectory> ReadCentralDirectory(const RandomAccessFile& archive,
                                                        uint64_t maxEntries, uint64_t maxBytes) {
    if (!archive.IsOpen()) return std::nullopt;
    std::optional<DirectoryPlace> place = ReadPlace(archive);
    if (!place || place->entries > maxEntries || place->size > maxBytes ||
        place->size > kMaxZipDirectoryBytes || place->size > place->endRecordAt)
        return std::nullopt;
    // The directory lies right before its end record; its recorded offset
    // tells how far the archive has been moved in the file.
    const uint64_t at = place->endRecordAt - place->size;
    std::optional<std::string> bytes = archive.ReadAt(at, place->size);
    if (!bytes) return std::nullopt;
    // For a directory found at 1500 that the archive records at 1000, the shift is 500, the length
    // of whatever comes before the archive.
    return ZipCentralDirectory{std::move(*bytes), place->entries,
                               static_cast<int64_t>(at - place->recordedAt)};
}

bool WalkCentralDirectory(std::string_view directory, uint64_t entries,
                          const std::function<bool(const ZipEntry&)>& visit) {
    size_t at = 0;
    ZipEntry entry;
    for (uint64_t index = 0; index < entries; ++index) {
        // `at` only grows by a total already checked to fit, so this subtraction cannot wrap.
        if (directory.size() - at < kDirectoryEntrySize) return false;
        const std::string_view fixed = directory.substr(at, kDirectoryEntrySize);
        if (Little(fixed, 0, 4) != kDirectoryEntrySignature) return false;
        const size_t nameLength = Little(fixed, 28, 2);
        const size_t extraLength = Little(fixed, 30, 2);
        const size_t commentLength = Little(fixed, 32, 2);
        const size_t total = kDirectoryEntrySize + nameLength + extraLength + commentLength;
        if (directory.size() - at < total) return false;

        entry.name.assign(directory.substr(at + kDirectoryEntrySize, nameLength));
        entry.flags = static_cast<uint16_t>(Little(fixed, 8, 2));
        entry.method = static_cast<uint16_t>(Little(fixed, 10, 2));
        entry.crc32 = static_cast<uint32_t>(Little(fixed, 16, 4));
        entry.packedSize = Little(fixed, 20, 4);
        entry.unpackedSize = Little(fixed, 24, 4);
        entry.localHeaderAt = Little(fixed, 42, 4);
        // The Unix mode sits in the high half of the external attributes at 38, and byte 5 names
        // the host system. The mode is read as marking a link only for a Unix host.
        const auto mode = static_cast<uint32_t>(Little(fixed, 38, 4) >> 16);
        entry.isLink =
            Little(fixed, 5, 1) == kUnixHost && (mode & kFileTypeMask) == kSymbolicLinkType;
        const std::string_view extra =
            directory.substr(at + kDirectoryEntrySize + nameLength, extraLength);
        if (!ReadZip64Values(extra, {&entry.unpackedSize, &entry.packedSize, &entry.localHeaderAt}))
            return false;
        if (!visit(entry)) return false;
        at += total;
    }
    return true;
}
