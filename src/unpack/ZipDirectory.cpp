#include "unpack/ZipDirectory.h"

#include <algorithm>
#include <limits>
#include <string>

#include "system/RandomAccessFile.h"

namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kZip64EndSignature = 0x06064b50;
constexpr uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr uint32_t kDirectoryEntrySignature = 0x02014b50;
constexpr uint16_t kZip64ExtraId = 0x0001;

constexpr size_t kEndRecordSize = 22;
constexpr size_t kZip64LocatorSize = 20;
constexpr size_t kZip64EndSize = 56;
constexpr size_t kDirectoryEntrySize = 46;
constexpr size_t kMaxCommentSize = 0xFFFF;
// A directory this large describes millions of entries; reading it would
// cost more than the check is worth, so such an archive counts as unknown.
constexpr uint64_t kMaxDirectoryBytes = uint64_t{64} << 20;

uint64_t Little(std::string_view bytes, size_t at, size_t width) {
    uint64_t value = 0;
    for (size_t i = width; i-- > 0;) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max()
                                                        : a + b;
}

// Where the directory lies and how many entries it has, from the end records.
struct DirectoryPlace {
    uint64_t entries = 0;
    uint64_t size = 0;
    uint64_t endRecordAt = 0;  // where the directory's own end record begins
};

// The last end record whose comment reaches exactly to the end of the file.
std::optional<size_t> FindEndRecord(std::string_view tail) {
    if (tail.size() < kEndRecordSize) return std::nullopt;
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
    return DirectoryPlace{Little(*record, 32, 8), Little(*record, 40, 8), recordAt};
}

std::optional<DirectoryPlace> ReadPlace(const RandomAccessFile& archive) {
    const uint64_t tailSize = std::min<uint64_t>(archive.Size(), kEndRecordSize + kMaxCommentSize);
    std::optional<std::string> tail = archive.ReadAt(archive.Size() - tailSize, tailSize);
    if (!tail) return std::nullopt;
    std::optional<size_t> at = FindEndRecord(*tail);
    if (!at) return std::nullopt;
    const std::string_view end = std::string_view(*tail).substr(*at);
    const uint64_t endAt = archive.Size() - tailSize + *at;
    if (Little(end, 4, 2) != Little(end, 6, 2) && Little(end, 4, 2) != 0xFFFF)
        return std::nullopt;  // split over several disks
    DirectoryPlace place{Little(end, 10, 2), Little(end, 12, 4), endAt};
    if (place.entries == 0xFFFF || place.size == 0xFFFFFFFF || Little(end, 16, 4) == 0xFFFFFFFF)
        return ReadZip64Place(archive, endAt);
    return place;
}

// The unpacked size of one directory entry: its 32-bit field, or the first
// value of its zip64 extra field when that field is saturated.
std::optional<uint64_t> UnpackedSize(std::string_view entry, std::string_view extra) {
    const uint64_t declared = Little(entry, 24, 4);
    if (declared != 0xFFFFFFFF) return declared;
    for (size_t at = 0; at + 4 <= extra.size();) {
        const uint64_t id = Little(extra, at, 2);
        const size_t length = Little(extra, at + 2, 2);
        if (at + 4 + length > extra.size()) break;
        if (id == kZip64ExtraId && length >= 8) return Little(extra, at + 4, 8);
        at += 4 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ZipTotals> SumCentralDirectory(std::string_view directory, uint64_t entries) {
    ZipTotals totals;
    size_t at = 0;
    for (uint64_t index = 0; index < entries; ++index) {
        if (directory.size() - at < kDirectoryEntrySize) return std::nullopt;
        const std::string_view entry = directory.substr(at, kDirectoryEntrySize);
        if (Little(entry, 0, 4) != kDirectoryEntrySignature) return std::nullopt;
        const size_t nameLength = Little(entry, 28, 2);
        const size_t extraLength = Little(entry, 30, 2);
        const size_t commentLength = Little(entry, 32, 2);
        const size_t total = kDirectoryEntrySize + nameLength + extraLength + commentLength;
        if (directory.size() - at < total) return std::nullopt;
        std::optional<uint64_t> size = UnpackedSize(
            entry, directory.substr(at + kDirectoryEntrySize + nameLength, extraLength));
        if (!size) return std::nullopt;
        totals.unpackedBytes = SaturatingAdd(totals.unpackedBytes, *size);
        ++totals.entries;
        at += total;
    }
    return totals;
}

std::optional<ZipTotals> ReadZipTotals(const RandomAccessFile& archive) {
    if (!archive.IsOpen()) return std::nullopt;
    std::optional<DirectoryPlace> place = ReadPlace(archive);
    if (!place || place->size > kMaxDirectoryBytes || place->size > place->endRecordAt)
        return std::nullopt;
    // The directory lies right before its end record. Its recorded offset is
    // not used: data put before the archive (a self-extracting stub) shifts it.
    std::optional<std::string> directory =
        archive.ReadAt(place->endRecordAt - place->size, place->size);
    if (!directory) return std::nullopt;
    return SumCentralDirectory(*directory, place->entries);
}
